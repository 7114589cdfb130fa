#pragma once
#include <string>

#include "engine/scene/Node.h"

struct SDL_Surface;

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
// alignment. Boxed text never draws outside its box: it wraps, and when a
// word is wider than the box or the lines are taller, it is set smaller, down
// to kSmallestFitShare of its size; what still does not fit is cut at the
// box's edges (logged once). Anchored at its centre.
class LabelTTF : public Node {
public:
    // The smallest share of the asked size that boxed text shrinks to.
    static constexpr float kSmallestFitShare = 0.6f;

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

    // The pixel size the text was set in: the asked size, or smaller when
    // it was shrunk to fit its box.
    int getFittedFontSize() const { return fittedFontSize_; }
    // False when the text does not fit its box even at the smallest size.
    bool fitsBox() const { return fitsBox_; }
    // False when the font lacks a letter of the text (drawn as a box; logged
    // once per text).
    bool hasEveryGlyph() const { return hasEveryGlyph_; }

    // The rendered text (white on transparent); null while there is none.
    Texture* getTexture() const { return texture_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

private:
    void render();
    // The text wrapped to the box width (if any) at a pixel size; null when
    // it cannot be rendered.
    SDL_Surface* renderAt(int pixelSize) const;
    bool fitsIn(const SDL_Surface* rendered, int pixelSize) const;
    // Rendered at the largest size from the asked one down that fits the box.
    SDL_Surface* renderFitted(int askedSize);

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0.f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Texture* texture_ = nullptr;
    int fittedFontSize_ = 0;
    bool fitsBox_ = true;
    bool hasEveryGlyph_ = true;
};

} // namespace engine
