/*
 * Paints a colour fill and a picture over the content box and can clip the panel's whole subtree
 * to that box. The background sprite is made in init but is not a child: the panel places and
 * scales it in layoutRenderers and visits it by hand from draw. Loading a picture ends in
 * layoutRenderers through fitContentSize.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

bool Panel::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.f, 0.f));
    background_ = Sprite::create();
    if (!background_) return false;
    // No parent node holds the sprite, so this reference keeps it until the destructor releases
    // it.
    background_->retain();
    return true;
}

Panel::~Panel() { safeRelease(background_); }

bool Panel::hasBackgroundImage() const { return background_ && background_->getTexture(); }

void Panel::setBackgroundColor(const Color4B& color) {
    backgroundColor_ = color;
    hasBackgroundColor_ = true;
}

void Panel::setBackgroundImage(const std::string& path) {
    loadPicture(background_, path);
    fitContentSize(background_->getContentSize());
}

void Panel::setColor(const Color3B& color) {
    Widget::setColor(color);
    background_->setColor(color);
}

void Panel::layoutRenderers() {
    const Size picture = background_->getContentSize();
    background_->setPosition(boxCentre());
    // Keeps a picture of zero size out of the divisions. A 50 by 20 picture in a 200 by 100 box is
    // scaled by 4 and 5.
    if (picture.width > 0.f && picture.height > 0.f)
        background_->setScale(contentSize_.width / picture.width, contentSize_.height / picture.height);
}

void Panel::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!visible_) return;
    if (!clipping_) {
        Widget::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    renderer.pushClip(Rect(Vec2(), contentSize_), parentTransform.concat(getNodeToParentTransform()));
    Widget::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

void Panel::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    if (displayedOpacity == 0) return;
    if (hasBackgroundColor_ && backgroundColor_.a > 0) {
        // Alpha 128 at a displayed opacity of 128 gives 128 * 128 / 255 = 64.
        const auto alpha = static_cast<uint8_t>(unsigned(backgroundColor_.a) * displayedOpacity / 255u);
        renderer.fillRect(Rect(Vec2(), contentSize_), world,
                          Color4B(backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, alpha));
    }
    background_->visit(renderer, world, displayedOpacity);
}

} // namespace engine
