#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

// Text drawn from a character map: a picture of equal cells read left to
// right, then top to bottom, the first cell showing startCharacter. Every
// character takes one cell's width; one the map lacks leaves a gap and is
// logged once. Anchored at its bottom-left corner; the node's colour tints.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharacter) {
        return createRef<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startCharacter);
    }

    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startCharacter);
    ~LabelAtlas() override;
    const char* getClassName() const override { return "LabelAtlas"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

private:
    void layoutGlyphs();

    struct Glyph {
        Rect source;  // cell in the map, texture pixels
        float x;      // left edge in the label
    };

    Texture* texture_ = nullptr;
    std::string charMapFile_;
    std::string text_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startCharacter_ = 0;
    std::vector<Glyph> glyphs_;
};

} // namespace engine
