#pragma once
#include <string>
#include <vector>

// The touches the bot gave, as a headless script (docs/formats.md) that the
// `vorod --headless --script` host replays to the same game.
class ScriptRecorder {
public:
    struct Touch {
        int frame = 0;
        int phase = 0; // VOROD_TOUCH_*
        float x = 0.f;
        float y = 0.f;
    };

    // Design units kept to a tenth, so that the written decimal reads back
    // as the very float the game was given.
    static float tenth(double value);

    void add(const Touch& touch) { touches_.push_back(touch); }
    const std::vector<Touch>& touches() const { return touches_; }
    std::string toJson() const;
    bool writeFile(const std::string& path, std::string& error) const;

private:
    std::vector<Touch> touches_;
};
