/*
 * Turns a finger position on the track into a whole percentage and draws the bar, the progress and
 * the thumb to match. Touch down and drag both go through followFinger, which calls setPercent and
 * then the listener; setPercent called directly stays silent. percent_ drives both the progress
 * cut and the thumb position. The three thumb sprites are kept at the same spot, so shownThumb can
 * switch between them without a new layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"

namespace engine {

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // The sprites are held by bare pointers and not as children, so each is retained at once and
    // released in the destructor.
    for (Sprite** slot : {&bar_, &thumb_, &thumbPressed_, &thumbDisabled_}) {
        *slot = Sprite::create();
        if (!*slot) return false;
        (*slot)->retain();
    }
    progress_ = LoadingBar::create();
    if (!progress_) return false;
    progress_->retain();
    // A LoadingBar starts at 100 percent while percent_ starts at 0, so the two are brought
    // together here.
    progress_->setPercent(0.f);
    return true;
}

Slider::~Slider() {
    safeRelease(bar_);
    safeRelease(progress_);
    safeRelease(thumb_);
    safeRelease(thumbPressed_);
    safeRelease(thumbDisabled_);
}

void Slider::loadBarTexture(const std::string& path) {
    loadPicture(bar_, path);
    fitContentSize(bar_->getContentSize());
}

void Slider::loadProgressBarTexture(const std::string& path) {
    progress_->loadTexture(path);
    layoutRenderers();
}

void Slider::loadThumbTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadPicture(thumb_, normal);
    loadPicture(thumbPressed_, pressed);
    loadPicture(thumbDisabled_, disabled);
    layoutRenderers();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    progress_->setPercent(static_cast<float>(percent_));
    layoutRenderers();
}

void Slider::onTouchDown(const Vec2& worldPoint) { followFinger(worldPoint); }

void Slider::onTouchDrag(const Vec2& worldPoint) { followFinger(worldPoint); }

void Slider::followFinger(const Vec2& worldPoint) {
    // A track without width has no percentage and would mean a division by zero below.
    if (contentSize_.width <= 0.f) return;
    const float x = convertToNodeSpace(worldPoint).x;
    // Rounded to the nearest whole number, then held to the ends. On a track 150 wide, x = 50
    // gives 33, while x = -30 gives -20 and so 0.
    const int percent = std::clamp(static_cast<int>(std::lround(x / contentSize_.width * 100.f)), 0, 100);
    // Moves within the same percentage stop here, so the listener hears only real changes.
    if (percent == percent_) return;
    setPercent(percent);
    // A copy is called, so the listener may replace itself while it runs.
    if (PercentChangedListener listener = percentListener_) listener(this, percent_);
}

void Slider::setColor(const Color3B& color) {
    Widget::setColor(color);
    for (Sprite* sprite : {bar_, thumb_, thumbPressed_, thumbDisabled_}) sprite->setColor(color);
    progress_->setColor(color);
}

void Slider::layoutRenderers() {
    const Vec2 centre = boxCentre();
    bar_->setPosition(centre);
    progress_->setPosition(centre);
    const Vec2 thumbAt(contentSize_.width * static_cast<float>(percent_) / 100.f, centre.y);
    for (Sprite* sprite : {thumb_, thumbPressed_, thumbDisabled_}) sprite->setPosition(thumbAt);
}

// The disabled look wins over the pressed one. If the chosen sprite has no texture, the normal
// thumb stands in for it.
Sprite* Slider::shownThumb() const {
    Sprite* wanted = thumb_;
    if (!isEnabled() || !isBright()) {
        wanted = thumbDisabled_;
    } else if (isPressed()) {
        wanted = thumbPressed_;
    }
    return wanted->getTexture() ? wanted : thumb_;
}

void Slider::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    bar_->visit(renderer, world, displayedOpacity);
    progress_->visit(renderer, world, displayedOpacity);
    shownThumb()->visit(renderer, world, displayedOpacity);
}

} // namespace engine
