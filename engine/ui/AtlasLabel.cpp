/*
 * Passes the widget's text, colour and box size on to a LabelAtlas that exists only once a
 * character map was set, so the methods here work with or without it.
 */
#include "engine/ui/AtlasLabel.h"

#include "engine/scene/LabelAtlas.h"

namespace engine {

bool AtlasLabel::init() { return Widget::init(); }

AtlasLabel::~AtlasLabel() { safeRelease(label_); }

void AtlasLabel::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharacter) {
    // The new label is made before the old one is let go, so a failed create leaves the earlier
    // label and box as they were.
    LabelAtlas* label = LabelAtlas::create(text_, charMapFile, itemWidth, itemHeight, startCharacter);
    if (!label) return;
    safeRetainAssign(label_, label);
    label_->setColor(getColor());
    fitContentSize(label_->getContentSize());
}

void AtlasLabel::setStringValue(const std::string& text) {
    text_ = text;
    if (!label_) return;
    label_->setString(text);
    fitContentSize(label_->getContentSize());
}

void AtlasLabel::setColor(const Color3B& color) {
    Widget::setColor(color);
    if (label_) label_->setColor(color);
}

void AtlasLabel::layoutRenderers() {
    if (!label_) return;
    // A text 60 wide in a box 100 wide starts at x = 20.
    const Size text = label_->getContentSize();
    // The label is anchored at its corner.
    label_->setPosition((contentSize_.width - text.width) * 0.5f, (contentSize_.height - text.height) * 0.5f);
}

void AtlasLabel::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    if (label_) label_->visit(renderer, world, displayedOpacity);
}

} // namespace engine
