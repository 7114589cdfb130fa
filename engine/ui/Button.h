#pragma once
#include <optional>
#include <string>

#include "engine/text/TextCatalog.h"
#include "engine/ui/Widget.h"

namespace engine {

class LabelTTF;

// A button of up to three pictures: normal, pressed (shown while a finger
// holds it) and disabled (shown while it is disabled or not bright); a
// missing pressed or disabled picture falls back to the normal one. An
// optional title is drawn centred over the picture and fitted to the face of
// the button (the content box less its rounded ends and rim: LabelTTF
// fitting), in its font size times the TextScale. The content box follows
// the normal picture unless a size was set. Takes touches by default.
class Button : public Widget {
public:
    static Button* create() { return createRef<Button>(); }
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "") {
        return createRef<Button>(normal, pressed, disabled);
    }
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    ~Button() override;
    const char* getClassName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);

    // A plain title, the same in every language.
    void setTitleText(const std::string& text);
    // The title of a catalogue id, with its "{name}" places filled; it
    // follows a change of language as a Label's text does.
    void setTitleTextId(const std::string& id, const TextValues& values = {});
    // The id's title or the plain one, as TextCatalog::prefersId chooses.
    void setTitleTextIdOrText(const std::string& id, const std::string& plainText);
    const std::string& getTitleText() const { return titleText_; }
    // Empty for a plain title.
    const std::string& getTitleTextId() const { return titleReference_.id; }
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // The box the title is fitted to and centred in, in the button's space:
    // the one set, else the face of the content box.
    void setTitleBox(const Rect& box);
    Rect getTitleBox() const;
    // The title's pixel size after the TextScale and fitting; 0 without one.
    int getTitleFittedFontSize() const;
    // False when the title does not fit its box even at its smallest.
    bool titleFitsBox() const;
    // False when the font lacks a letter of the title.
    bool titleHasEveryGlyph() const;

    void refreshText() override;
    void onEnter() override;

    // Tints the pictures; the title keeps its own colour.
    void setColor(const Color3B& color) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void layoutRenderers() override;

private:
    // The title's size and box from the font size, TextScale and content box.
    void applyTitleLook();
    void showTitle(const std::string& text);
    // The picture for the current state.
    Sprite* shownPicture() const;

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    // Made when a title is first set, so untitled buttons need no font.
    LabelTTF* title_ = nullptr;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 24.f;
    Color3B titleColor_;
    std::optional<Rect> titleBox_;
    TextReference titleReference_;
};

} // namespace engine
