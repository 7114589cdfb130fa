#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class LabelAtlas;

// The widget form of a character-map label (LabelAtlas): text drawn from
// equal cells of one picture. The content box follows the text unless a
// size was set; the text is centred in it. Text set before the character
// map is kept and shown once the map is given.
class AtlasLabel : public Widget {
public:
    static AtlasLabel* create() { return createRef<AtlasLabel>(); }
    bool init() override;
    ~AtlasLabel() override;
    const char* getClassName() const override { return "AtlasLabel"; }

    // startCharacter is the character of the map's first cell.
    void setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharacter);
    void setStringValue(const std::string& text);
    const std::string& getStringValue() const { return text_; }

    void setColor(const Color3B& color) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void layoutRenderers() override;

private:
    LabelAtlas* label_ = nullptr;
    std::string text_;
};

} // namespace engine
