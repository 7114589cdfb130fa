#include "engine/extensions/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/extensions/ScrollViewDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Offsets past an edge move at this fraction of the finger's motion.
constexpr float kEdgeResistance = 0.5f;
// Weight of the newest frame in the finger's smoothed speed.
constexpr float kSpeedSmoothing = 0.5f;

// Replaces a negative, infinite or NaN side with 0 and keeps the other, so -5 x 300 becomes 0 x
// 300.
Size validSize(const Size& size, const char* what) {
    auto valid = [](float v) { return std::isfinite(v) && v >= 0.f; };
    if (valid(size.width) && valid(size.height)) return size;
    Log::warning(formatString("ScrollView: invalid %s %g x %g, using 0 for the bad sides", what,
                              static_cast<double>(size.width), static_cast<double>(size.height)));
    return Size(valid(size.width) ? size.width : 0.f, valid(size.height) ? size.height : 0.f);
}

// Compares objects, not just ids: a later touch reusing the id is a different Touch.
bool touchStillDown(const Touch* touch) {
    return Director::getInstance().getTouchDispatcher().getTouch(touch->getId()) == touch;
}

} // namespace

bool ScrollView::init() { return init(Director::getInstance().getVisibleSize()); }

bool ScrollView::init(const Size& viewSize) {
    if (!Layer::init()) return false;
    setContentSize(validSize(viewSize, "view size"));
    container_ = Node::create();
    // The view's own reference, besides the one its place in the tree gives; the destructor
    // releases it.
    container_->retain();
    addChild(container_);
    setTouchEnabled(true);
    // Menus on the content come after the view and must still see the touch.
    setSwallowsTouches(false);
    return true;
}

ScrollView::~ScrollView() {
    safeRelease(trackedTouch_);
    safeRelease(container_);
}

void ScrollView::setContainerSize(const Size& size) { container_->setContentSize(validSize(size, "container size")); }

Size ScrollView::getContainerSize() const {
    const Size& size = container_->getContentSize();
    // A mirrored container has a negative scale but still covers a positive area.
    return Size(size.width * std::fabs(container_->getScaleX()), size.height * std::fabs(container_->getScaleY()));
}

// --- offset

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

// For a view 400 high and a container 1000 high, y runs from -600 (top of the content in view) to
// 0 (bottom in view). A container 100 high gives 300 at both ends, which keeps it at the top.
Vec2 ScrollView::minContainerOffset() const {
    const Size content = getContainerSize();
    const float x = content.width >= contentSize_.width ? contentSize_.width - content.width : 0.f;
    return Vec2(x, contentSize_.height - content.height);
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size content = getContainerSize();
    const float y = content.height >= contentSize_.height ? 0.f : contentSize_.height - content.height;
    return Vec2(0.f, y);
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    // std::clamp needs low <= high, which the two methods above ensure for content both larger and
    // smaller than the view.
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    const Vec2 target = bounceable_ ? offset : clampedOffset(offset);
    // While a finger holds the content it goes there at once.
    if (animated && !trackedTouch_) {
        startAnimation(target, kAnimatedScrollDuration);
        return;
    }
    stopMotion();
    applyOffset(target);
    if (trackedTouch_) {
        // Keep following the finger from the new place instead of jumping back.
        const Vec2 clamped = clampedOffset(target);
        // Undoes the resistance in dragOffsetFor: a target 40 past the edge is stored as 80 past
        // it, which maps back to 40 while the finger rests.
        dragStartOffset_ = bounceable_ ? clamped + (target - clamped) / kEdgeResistance : target;
        dragStartLocal_ = convertToNodeSpace(trackedTouch_->getLocation());
        // Keeps the jump itself from being measured as finger speed.
        lastSampledOffset_ = target;
    }
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    const Vec2 target = bounceable_ ? offset : clampedOffset(offset);
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (trackedTouch_ || !(seconds > 0.f)) {
        setContentOffset(target, false);
        return;
    }
    startAnimation(target, seconds);
}

void ScrollView::applyOffset(const Vec2& offset) {
    // Listeners hear only of real changes, so a repeated move to the same place is silent.
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    // The listeners may remove this view; it stays alive to the end of the frame.
    retain();
    autorelease();
    onContentOffsetChanged();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// Limits drags only; offsets set from code may move along both axes.
Vec2 ScrollView::alongDirection(const Vec2& v) const {
    switch (direction_) {
    case Direction::Horizontal:
        return Vec2(v.x, 0.f);
    case Direction::Vertical:
        return Vec2(0.f, v.y);
    case Direction::Both:
        break;
    }
    return v;
}

// --- touches

bool ScrollView::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::isInView(const Vec2& worldPoint) const {
    return Rect(Vec2(), contentSize_).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::claimsTouchAt(const Vec2& location) { return running_ && isShownOnScreen() && isInView(location); }

namespace {

// How far content must move along one axis to bring [low, high] inside
// [0, extent]; when it cannot fit, the end that is kept in view wins.
float shiftToFit(float low, float high, float extent, bool keepHighEnd) {
    if (high - low > extent) return keepHighEnd ? extent - high : -low;
    if (low < 0.f) return -low;
    if (high > extent) return extent - high;
    return 0.f;
}

} // namespace

bool ScrollView::revealRect(const Rect& worldRect) {
    // The rectangle in the view's space, as the box around its corners.
    const Vec2 corners[4] = {convertToNodeSpace(worldRect.origin),
                             convertToNodeSpace(worldRect.origin + Vec2(worldRect.size.width, 0.f)),
                             convertToNodeSpace(worldRect.origin + Vec2(0.f, worldRect.size.height)),
                             convertToNodeSpace(worldRect.origin + Vec2(worldRect.size.width, worldRect.size.height))};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = Vec2(std::min(low.x, corner.x), std::min(low.y, corner.y));
        high = Vec2(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    // The left and the top edge first (y grows upwards).
    const Vec2 shift(shiftToFit(low.x, high.x, contentSize_.width, false),
                     shiftToFit(low.y, high.y, contentSize_.height, true));
    const Vec2 target = clampedOffset(getContentOffset() + alongDirection(shift));
    if (target == getContentOffset()) return false;
    setContentOffset(target, false);
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touch) return false;
    // A repeated begin is accepted without restarting the drag, so its starting point is kept.
    if (touch == trackedTouch_) return true;
    if (trackedTouch_) {
        // One finger drives the content; a forgotten touch does not count.
        if (touchStillDown(trackedTouch_)) return false;
        stopTracking();
    }
    if (!running_ || !isShownOnScreen()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2(), contentSize_).containsPoint(local)) return false;

    // A finger on gliding content stops it where it is.
    stopMotion();
    touch->retain();
    trackedTouch_ = touch;
    touchMoved_ = false;
    releasePending_ = false;
    dragStartLocal_ = local;
    const Vec2 offset = getContentOffset();
    const Vec2 clamped = clampedOffset(offset);
    // Held past an edge, the content must not jump when the drag begins.
    dragStartOffset_ = bounceable_ ? clamped + (offset - clamped) / kEdgeResistance : offset;
    lastSampledOffset_ = offset;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch && touch == trackedTouch_) followTouch(touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!touch || touch != trackedTouch_) return;
    // The end may carry a newer location than the last move, so it is applied before the touch is
    // let go. A cancelled touch skips this.
    followTouch(touch);
    finishTouch();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch && touch == trackedTouch_) finishTouch();
}

void ScrollView::followTouch(const Touch* touch) {
    // Once past the threshold the drag stays on, even if the finger returns to where it began.
    if (!touchMoved_) {
        if (touch->getLocation().distance(touch->getStartLocation()) < kDragThreshold) return;
        touchMoved_ = true;
    }
    applyOffset(dragOffsetFor(convertToNodeSpace(touch->getLocation())));
}

// Works from the start of the drag rather than step by step, so no error builds up. With an upper
// edge at 0, a raw offset of 30 becomes 15.
Vec2 ScrollView::dragOffsetFor(const Vec2& localLocation) const {
    const Vec2 raw = dragStartOffset_ + alongDirection(localLocation - dragStartLocal_);
    const Vec2 clamped = clampedOffset(raw);
    if (!bounceable_) return clamped;
    return clamped + (raw - clamped) * kEdgeResistance;
}

void ScrollView::finishTouch() {
    stopTracking();
    // The release speed is measured in the next update, with that frame's dt.
    releasePending_ = true;
}

void ScrollView::stopTracking() { safeRelease(trackedTouch_); }

// --- motion

void ScrollView::stopMotion() {
    velocity_ = Vec2();
    animating_ = false;
    // Tells stepGlide that motion was stopped or replaced while its listeners ran.
    ++motionGeneration_;
}

void ScrollView::startAnimation(const Vec2& target, float seconds) {
    stopMotion();
    // Also keeps stepAnimation from dividing by a zero duration.
    if (!(seconds > 0.f)) {
        applyOffset(target);
        return;
    }
    animating_ = true;
    animationFrom_ = getContentOffset();
    animationTo_ = target;
    animationDuration_ = seconds;
    animationElapsed_ = 0.f;
}

void ScrollView::relocate() {
    const Vec2 offset = getContentOffset();
    const Vec2 target = clampedOffset(offset);
    if (target != offset) startAnimation(target, kBounceDuration);
}

void ScrollView::update(float dt) {
    // The speeds below divide by dt, so a frame without time is skipped.
    if (!(dt > 0.f)) return;
    if (trackedTouch_) {
        if (touchStillDown(trackedTouch_)) {
            const Vec2 offset = getContentOffset();
            // Averages the old speed with this frame's. From rest, 5 units in 1/60 s give 150
            // units per second, then 225 after an equal frame, approaching the true 300.
            velocity_ = velocity_ * (1.f - kSpeedSmoothing) + (offset - lastSampledOffset_) * (kSpeedSmoothing / dt);
            lastSampledOffset_ = offset;
            return;
        }
        // The dispatcher forgot the touch (input reset, layer disabled).
        stopTracking();
        releasePending_ = true;
    }
    // Falls through to the motion below, so the glide or the return starts in this same frame.
    if (releasePending_) {
        releasePending_ = false;
        const Vec2 moved = getContentOffset() - lastSampledOffset_;
        // A release without motion this frame keeps the speed of the last ones.
        if (moved != Vec2()) velocity_ = velocity_ * (1.f - kSpeedSmoothing) + moved * (kSpeedSmoothing / dt);
        // A tap or a slow release does not glide; it only eases back if the content was held past
        // an edge.
        if (!touchMoved_ || velocity_.length() < kStopSpeed) {
            velocity_ = Vec2();
            relocate();
        }
    }
    if (animating_) {
        stepAnimation(dt);
    } else if (velocity_ != Vec2()) {
        stepGlide(dt);
    }
}

void ScrollView::stepAnimation(float dt) {
    animationElapsed_ += dt;
    const float t = std::min(1.f, animationElapsed_ / animationDuration_);
    // Cubic ease-out: halfway through the time, 0.875 of the way is covered.
    const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    Vec2 offset = Vec2::lerp(animationFrom_, animationTo_, eased);
    if (t >= 1.f) {
        // Cleared before applyOffset, so an animation started by a listener is not switched off
        // again.
        animating_ = false;
        offset = animationTo_;
    }
    applyOffset(offset);
}

void ScrollView::stepGlide(float dt) {
    Vec2 offset = getContentOffset() + velocity_ * dt;
    const Vec2 clamped = clampedOffset(offset);
    const bool pastEdge = clamped != offset;
    if (!bounceable_) {
        // The edge stops the glide dead along that axis.
        if (clamped.x != offset.x) velocity_.x = 0.f;
        if (clamped.y != offset.y) velocity_.y = 0.f;
        offset = clamped;
    }
    const float keptPerFrame = pastEdge && bounceable_ ? kOvershootDecelerationPerFrame : kDecelerationPerFrame;
    // Scaled by dt so the frame rate does not change the glide: one frame of 1/30 s keeps 0.95
    // squared, 0.9025, as two of 1/60 s do.
    velocity_ *= std::pow(keptPerFrame, dt * 60.f);
    const bool stops = velocity_.length() < kStopSpeed;
    if (stops) velocity_ = Vec2();
    const unsigned long generation = motionGeneration_;
    applyOffset(offset);
    // Unless a listener took over the motion meanwhile.
    if (stops && generation == motionGeneration_) relocate();
}

// --- lifecycle and drawing

void ScrollView::onEnter() {
    Layer::onEnter();
    // Scheduled on entering, as removal with clean-up drops it.
    if (!scheduler().isUpdateScheduled(this)) scheduleUpdate();
}

void ScrollView::onExit() {
    stopTracking();
    releasePending_ = false;
    const bool wasAnimating = animating_;
    // Copied first, as the listeners called below could start another animation.
    const Vec2 target = animationTo_;
    stopMotion();
    // Do not leave the content half way back from an edge.
    if (wasAnimating) applyOffset(target);
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!visible_ || !clippingToBounds_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    // The rectangle is in the view's own space, hence the node's transform joined to its parent's.
    // Each push needs the popClip below, or the clip would stay on for nodes drawn later.
    renderer.pushClip(Rect(Vec2(), contentSize_), parentTransform.concat(getNodeToParentTransform()));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

} // namespace engine
