/*
 * Wraps a single sprite that init makes and retains; loading a picture changes the sprite's
 * content and passes its new size to the content box.
 */
#include "engine/ui/ImageView.h"

#include "engine/scene/Sprite.h"

namespace engine {

bool ImageView::init() {
    if (!Widget::init()) return false;
    picture_ = Sprite::create();
    if (!picture_) return false;
    picture_->retain();
    return true;
}

bool ImageView::init(const std::string& path) {
    // The sprite must exist before loadTexture fills it. A picture that does not load does not
    // fail init, as loadTexture reports no result.
    if (!init()) return false;
    loadTexture(path);
    return true;
}

ImageView::~ImageView() { safeRelease(picture_); }

void ImageView::loadTexture(const std::string& path) {
    loadPicture(picture_, path);
    fitContentSize(picture_->getContentSize());
}

Texture* ImageView::getTexture() const { return picture_->getTexture(); }

void ImageView::setColor(const Color3B& color) {
    Widget::setColor(color);
    picture_->setColor(color);
}

void ImageView::layoutRenderers() { picture_->setPosition(boxCentre()); }

void ImageView::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    picture_->visit(renderer, world, displayedOpacity);
}

} // namespace engine
