#pragma once
#include <string>

struct VorodTiming;

namespace desktop {

// What a window host says of its window in the dump: the size the game
// draws at and whether it fills the screen.
struct WindowReport {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// The headless dump: {"frames", "seed"} followed by the members of the
// game's own state object, then "window" and "timing" when given (see
// docs/formats.md).
class StateDump {
public:
    // Always fills `json`. Returns false with a reason when the game's state
    // is not a JSON object; `json` then holds only frames, seed and timing.
    static bool build(int frames, unsigned int seed, const char* gameState, std::string& json, std::string& error,
                      const VorodTiming* timing = nullptr, const WindowReport* window = nullptr);
    static bool writeFile(const std::string& path, const std::string& json, std::string& error);
    // Writes beside `path` and renames over it: a reader never sees half a dump.
    static bool replaceFile(const std::string& path, const std::string& json, std::string& error);
};

} // namespace desktop
