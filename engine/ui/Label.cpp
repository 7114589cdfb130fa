/*
 * Wraps one LabelTTF, made in init and kept for the widget's life, which holds the shown string
 * and font name. The widget keeps the unscaled font size and the reference of a text given by id,
 * so both can be applied again when the language or TextScale changes. Changes to text, font or
 * size update the label first and then pass its new measure to fitContentSize.
 */
#include "engine/ui/Label.h"

#include "engine/scene/LabelTTF.h"
#include "engine/ui/TextScale.h"

namespace engine {

namespace {
constexpr float kDefaultFontSize = 24.f;
} // namespace

bool Label::init() {
    if (!Widget::init()) return false;
    fontSize_ = kDefaultFontSize;
    // The label gets the scaled size while fontSize_ stays unscaled: at a scale of 1.25 it is set
    // in 30 and getFontSize still returns 24.
    label_ = LabelTTF::create("", "", fontSize_ * TextScale::get(), Size(), TextHAlignment::Center,
                              TextVAlignment::Center);
    if (!label_) return false;
    label_->retain();
    return true;
}

Label::~Label() { safeRelease(label_); }

void Label::setText(const std::string& text) {
    // Drops any earlier id, so a later refreshText leaves this plain text alone.
    reference_ = TextReference();
    show(text);
}

void Label::setTextId(const std::string& id, const TextValues& values) {
    reference_ = TextReference{id, values};
    show(reference_.resolve());
}

void Label::setTextIdOrText(const std::string& id, const std::string& plainText, const TextValues& values) {
    if (TextCatalog::getInstance().prefersId(id, plainText)) {
        setTextId(id, values);
    } else {
        // The values are not used here: places in a plain text are shown as written.
        setText(plainText);
    }
}

void Label::show(const std::string& text) {
    label_->setString(text);
    fitContentSize(label_->getContentSize());
}

const std::string& Label::getText() const { return label_->getString(); }

void Label::setFontName(const std::string& fontName) {
    label_->setFontName(fontName);
    fitContentSize(label_->getContentSize());
}

const std::string& Label::getFontName() const { return label_->getFontName(); }

void Label::setFontSize(float size) {
    fontSize_ = size;
    applyFontSize();
}

float Label::getFontSize() const { return fontSize_; }

int Label::getFittedFontSize() const { return label_->getFittedFontSize(); }

bool Label::fitsBox() const { return label_->fitsBox(); }

bool Label::hasEveryGlyph() const { return label_->hasEveryGlyph(); }

void Label::applyFontSize() {
    label_->setFontSize(fontSize_ * TextScale::get());
    fitContentSize(label_->getContentSize());
}

void Label::refreshText() {
    // Sets the string without fitting, since applyFontSize fits the box once both text and size
    // are current.
    if (reference_.isSet()) label_->setString(reference_.resolve());
    applyFontSize();
}

void Label::onEnter() {
    Widget::onEnter();
    // The language or text size may have changed while it was off screen.
    refreshText();
}

void Label::setColor(const Color3B& color) {
    Widget::setColor(color);
    label_->setColor(color);
}

void Label::setContentSize(const Size& size) {
    // label_ is null until init has made it, so a size set before then reaches only the widget.
    if (label_) label_->setDimensions(size);
    Widget::setContentSize(size);
}

void Label::layoutRenderers() { label_->setPosition(boxCentre()); }

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    label_->visit(renderer, world, displayedOpacity);
}

} // namespace engine
