/*
 * Shows part of a picture by narrowing the sprite's texture rectangle, so the picture is cut and
 * not squeezed. Loading a picture, setting the percentage and setting the direction all end in
 * layoutRenderers, which works the cut out afresh from pictureSize_, percent_ and direction_. The
 * sprite is not a child node: it is retained here and drawn by hand from draw.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace engine {

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    bar_ = Sprite::create();
    if (!bar_) return false;
    bar_->retain();
    return true;
}

bool LoadingBar::init(const std::string& path, float percent) {
    if (!init()) return false;
    loadTexture(path);
    setPercent(percent);
    return true;
}

LoadingBar::~LoadingBar() { safeRelease(bar_); }

void LoadingBar::loadTexture(const std::string& path) {
    loadPicture(bar_, path);
    // Read from the texture, because the sprite's own size may still be that of the last cut.
    pictureSize_ = bar_->getTexture() ? bar_->getTexture()->getContentSize() : Size();
    fitContentSize(pictureSize_);
}

void LoadingBar::setPercent(float percent) {
    // Comparisons with NaN are false, so clamp alone would hand it back unchanged.
    percent_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
    layoutRenderers();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    layoutRenderers();
}

void LoadingBar::setColor(const Color3B& color) {
    Widget::setColor(color);
    bar_->setColor(color);
}

void LoadingBar::layoutRenderers() {
    if (!bar_->getTexture()) return;
    const float w = pictureSize_.width, h = pictureSize_.height;
    const float shown = w * percent_ / 100.f;
    // A picture 200 wide in a box 300 wide at 25 percent gives shown = 50 and left = 50. Direction
    // Right then cuts from x = 150 and pins the right edge at 250.
    const float left = (contentSize_.width - w) * 0.5f;
    const float middle = contentSize_.height * 0.5f;
    if (direction_ == Direction::Left) {
        bar_->setTextureRect(Rect(0.f, 0.f, shown, h));
        bar_->setAnchorPoint(Vec2(0.f, 0.5f));
        bar_->setPosition(left, middle);
    } else {
        bar_->setTextureRect(Rect(w - shown, 0.f, shown, h));
        bar_->setAnchorPoint(Vec2(1.f, 0.5f));
        bar_->setPosition(left + w, middle);
    }
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    bar_->visit(renderer, world, displayedOpacity);
}

} // namespace engine
