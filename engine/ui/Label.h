#pragma once
#include <string>

#include "engine/text/TextCatalog.h"
#include "engine/ui/Widget.h"

namespace engine {

class LabelTTF;

// The widget form of a TrueType label (LabelTTF). The widget's colour is the
// text colour. The content box follows the text unless a size was set; then
// the text is centred in the box and fitted to it (wrapped, then set
// smaller: LabelTTF). The font size is the layout's; the text is set in it
// times the TextScale. A text given by id comes from the TextCatalog and
// follows a change of language (refreshText, or on entering a scene).
class Label : public Widget {
public:
    static Label* create() { return createRef<Label>(); }
    bool init() override;
    ~Label() override;
    const char* getClassName() const override { return "Label"; }

    // A plain text, shown as it is in every language.
    void setText(const std::string& text);
    // The text of a catalogue id, with its "{name}" places filled.
    void setTextId(const std::string& id, const TextValues& values = {});
    // The id's text (its places filled) or the plain one, as
    // TextCatalog::prefersId chooses.
    void setTextIdOrText(const std::string& id, const std::string& plainText, const TextValues& values = {});
    const std::string& getText() const;
    // Empty for a plain text.
    const std::string& getTextId() const { return reference_.id; }
    // A resource path of a font file, or a bare name for the default font.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    // The pixel size the text is drawn in, after the TextScale and fitting.
    int getFittedFontSize() const;
    // False when the text does not fit the set size even at its smallest.
    bool fitsBox() const;
    // False when the font lacks a letter of the text.
    bool hasEveryGlyph() const;

    void refreshText() override;
    void onEnter() override;

    void setColor(const Color3B& color) override;
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void layoutRenderers() override;

private:
    void applyFontSize();
    void show(const std::string& text);

    LabelTTF* label_ = nullptr;
    float fontSize_ = 0.f;
    TextReference reference_;
};

} // namespace engine
