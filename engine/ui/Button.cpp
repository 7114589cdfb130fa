/*
 * Draws one of three pictures for the button's state and an optional title over it. The pictures
 * are made in init and used without null checks afterwards, so init must succeed before other
 * calls. The title label is made by the first non-empty title; until then its text, font, size and
 * colour wait in members. Changes of title, font, size or box end in layoutRenderers, which sizes,
 * fits and centres the label again from those members. Entering a scene runs refreshText, which
 * also resolves a title given by id anew.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextScale.h"

namespace engine {

namespace {
// The face of a pill-shaped button: its round ends take half the height, its
// rim a fifth of the height above and below.
constexpr float kTitleSideInset = 0.25f;
constexpr float kTitleRimInset = 0.2f;
} // namespace

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // Each slot holds a retained sprite even when no picture is loaded into it, so layout, tinting
    // and drawing can use all three directly.
    for (Sprite** slot : {&normal_, &pressed_, &disabled_}) {
        *slot = Sprite::create();
        if (!*slot) return false;
        (*slot)->retain();
    }
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

Button::~Button() {
    safeRelease(normal_);
    safeRelease(pressed_);
    safeRelease(disabled_);
    safeRelease(title_);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path) {
    loadPicture(normal_, path);
    // Only the normal picture drives the content size; the pressed and disabled ones are just laid
    // out again in the box.
    fitContentSize(normal_->getContentSize());
}

void Button::loadTexturePressed(const std::string& path) {
    loadPicture(pressed_, path);
    layoutRenderers();
}

void Button::loadTextureDisabled(const std::string& path) {
    loadPicture(disabled_, path);
    layoutRenderers();
}

void Button::setTitleText(const std::string& text) {
    // Clearing the reference makes the title plain; otherwise refreshText would put the old id's
    // text back.
    titleReference_ = TextReference();
    showTitle(text);
}

void Button::setTitleTextId(const std::string& id, const TextValues& values) {
    titleReference_ = TextReference{id, values};
    showTitle(titleReference_.resolve());
}

void Button::setTitleTextIdOrText(const std::string& id, const std::string& plainText) {
    if (TextCatalog::getInstance().prefersId(id, plainText)) {
        setTitleTextId(id);
    } else {
        setTitleText(plainText);
    }
}

void Button::showTitle(const std::string& text) {
    titleText_ = text;
    if (title_) {
        title_->setString(text);
    } else if (!text.empty()) {
        // A colour, font or box set before the first title takes effect here. An empty first title
        // creates no label, while an existing label is given the empty text.
        title_ = LabelTTF::create(text, titleFont_, titleFontSize_ * TextScale::get(), getTitleBox().size,
                                  TextHAlignment::Center, TextVAlignment::Center);
        if (!title_) return;
        title_->retain();
        title_->setColor(titleColor_);
    }
    layoutRenderers();
}

void Button::setTitleFontName(const std::string& fontName) {
    titleFont_ = fontName;
    if (title_) title_->setFontName(fontName);
    layoutRenderers();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    layoutRenderers();
}

void Button::setTitleBox(const Rect& box) {
    titleBox_ = box;
    layoutRenderers();
}

// Without a set box, a 200 by 60 button gives side 15 and rim 12, so a face of 170 by 36 at (15,
// 12). A 20 by 60 one would get width -10, which is held at 0.
Rect Button::getTitleBox() const {
    if (titleBox_) return *titleBox_;
    const float side = contentSize_.height * kTitleSideInset, rim = contentSize_.height * kTitleRimInset;
    const Size face(std::max(0.f, contentSize_.width - 2.f * side), std::max(0.f, contentSize_.height - 2.f * rim));
    return Rect(Vec2(side, rim), face);
}

int Button::getTitleFittedFontSize() const { return title_ ? title_->getFittedFontSize() : 0; }

bool Button::titleFitsBox() const { return !title_ || title_->fitsBox(); }

bool Button::titleHasEveryGlyph() const { return !title_ || title_->hasEveryGlyph(); }

void Button::refreshText() {
    if (titleReference_.isSet()) {
        showTitle(titleReference_.resolve());
    } else {
        // A plain title keeps its text but still needs the current TextScale, which
        // layoutRenderers applies.
        layoutRenderers();
    }
}

void Button::onEnter() {
    Widget::onEnter();
    // The language or text size may have changed while it was off screen.
    refreshText();
}

void Button::applyTitleLook() {
    if (!title_) return;
    // Starts from the unscaled size each time, so repeated calls do not compound: 24 at a scale of
    // 1.5 is 36 however often this runs.
    title_->setFontSize(titleFontSize_ * TextScale::get());
    title_->setDimensions(getTitleBox().size);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_) title_->setColor(color);
}

void Button::setColor(const Color3B& color) {
    Widget::setColor(color);
    for (Sprite* sprite : {normal_, pressed_, disabled_}) sprite->setColor(color);
}

void Button::layoutRenderers() {
    const Vec2 centre = boxCentre();
    for (Sprite* sprite : {normal_, pressed_, disabled_}) sprite->setPosition(centre);
    applyTitleLook();
    const Rect box = getTitleBox();
    if (title_) title_->setPosition(Vec2(box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f));
}

Sprite* Button::shownPicture() const {
    Sprite* wanted = normal_;
    // Disabled or not bright wins over pressed.
    if (!isEnabled() || !isBright()) {
        wanted = disabled_;
    } else if (isPressed()) {
        wanted = pressed_;
    }
    // A picture without a texture gives way to the normal one, which is returned even if it has no
    // texture itself.
    return wanted->getTexture() ? wanted : normal_;
}

void Button::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    shownPicture()->visit(renderer, world, displayedOpacity);
    if (title_) title_->visit(renderer, world, displayedOpacity);
}

} // namespace engine
