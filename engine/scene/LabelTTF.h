#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text set in a TrueType font, rendered once into a texture and again only
// when the text, font, size, box or alignment changes; colour and opacity
// tint the white glyphs at draw time. The font name is a resource path
// ("fonts/DejaVuSans.ttf") or a bare name that maps to the default font.
// With no box the content size is the text's; with a box width the text
// wraps to it; with a box height too the text is placed in the box by the
// alignment and cut at its edges. Anchored at its centre.
class LabelTTF : public Node {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize) {
        return createRef<LabelTTF>(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
    }
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment = TextHAlignment::Center,
                            TextVAlignment vAlignment = TextVAlignment::Top) {
        return createRef<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    }

    using Node::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);
    ~LabelTTF() override;
    const char* getClassName() const override { return "LabelTTF"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The rendered text (white on transparent); null while there is none.
    Texture* getTexture() const { return texture_; }

    // One scale for the text of every label (the player's text size): each
    // renders at its font size times the scale, again at its next drawing
    // after a change. A label with a box width wraps to it. 1 at first;
    // held to 0.5 .. 3.
    static void setTextScale(float scale);
    static float getTextScale() { return textScale_; }

    // Renders again first when the text scale changed since, so the new
    // size counts for this drawing's placement too.
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0.f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Texture* texture_ = nullptr;
    unsigned renderedScale_ = 0;

    static inline float textScale_ = 1.f;
    // Counts the changes of the scale, so a label knows it is out of date.
    static inline unsigned scaleGeneration_ = 0;
};

} // namespace engine
