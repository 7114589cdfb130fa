#pragma once
#include "engine/scene/Layer.h"

namespace engine {

class ScrollViewDelegate;

// A rectangle (the view, the node's own content size) through which a larger
// container node is seen and dragged. The content offset is the container's
// position in the view's space: (0,0) puts the container's bottom-left corner
// at the view's bottom-left corner; dragging the content up raises y.
//
// Touches: the view claims a touch that begins inside its rectangle while it
// and its ancestors are visible, at its touch priority (0 by default), and
// does not swallow it, so menus on the content still see it. A touch becomes
// a drag once it is kDragThreshold from where it began; from then on the
// offset follows the finger exactly (half rate past an edge while bounceable).
// A touch that never got that far is a tap.
//
// The touch handlers are public so that a menu on the content can forward
// its touches. Calls for the same touch from the dispatcher and from such a
// menu count once: the view follows one touch at a time and ignores a
// repeated begin, a move to where it already is, and an end for a touch it
// no longer follows.
//
// Motion after release runs in the view's own per-frame update, so it
// follows the director's dt: the release speed decays exponentially until
// it is slow enough to stop; an offset past an edge then eases back into
// range (when bounceable). With bounce off, offsets are always clamped; with
// bounce on, an offset set from code is kept as given until a touch ends.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kDragThreshold = 10.f;
    // Fraction of the speed kept per 1/60 s while gliding inside the range,
    // and while gliding past an edge.
    static constexpr float kDecelerationPerFrame = 0.95f;
    static constexpr float kOvershootDecelerationPerFrame = 0.6f;
    // Below this speed (design units per second) the glide ends.
    static constexpr float kStopSpeed = 10.f;
    static constexpr float kBounceDuration = 0.2f;
    static constexpr float kAnimatedScrollDuration = 0.15f;

    static ScrollView* create(const Size& viewSize) { return createRef<ScrollView>(viewSize); }
    bool init() override;
    bool init(const Size& viewSize);
    ~ScrollView() override;
    const char* getClassName() const override { return "ScrollView"; }

    // The view is the node's content size.
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return contentSize_; }
    // The scrolled node; put content in it and size it with setContainerSize.
    Node* getContainer() const { return container_; }
    virtual void setContainerSize(const Size& size);
    // As laid out: the container's size times its scale.
    Size getContainerSize() const;

    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Drawing of the view and its content is cut to the view's rectangle.
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Stops any glide or animation, unless animated: then the offset eases
    // there in kAnimatedScrollDuration.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The range the offset returns to. Along an axis where the container is
    // smaller than the view both ends are equal: content hugs the view's
    // left and top edges.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Whether a point (design units) lies inside the view's rectangle.
    bool isInView(const Vec2& worldPoint) const;
    // Moves the content, at once and within the range, the least that puts a
    // rectangle of it (design units) inside the view along the scrolling
    // direction (its top edge first when it is taller than the view). True
    // when the offset changed.
    bool revealRect(const Rect& worldRect);

    // A finger is down on the view.
    bool isDragging() const { return trackedTouch_ != nullptr; }
    // The current (or last) touch moved far enough to be a drag.
    bool isTouchMoved() const { return touchMoved_; }
    // Gliding, bouncing or animating towards an offset.
    bool isScrolling() const { return animating_ || velocity_ != Vec2(); }

    bool onTouchBegan(Touch* touch) override;
    bool claimsTouchAt(const Vec2& location) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

protected:
    // After every change of the offset, before the delegate hears of it.
    virtual void onContentOffsetChanged() {}
    // The touch this view follows, or null.
    const Touch* getTrackedTouch() const { return trackedTouch_; }
    bool isShownOnScreen() const;
    // The offset nearest to offset inside the range.
    Vec2 clampedOffset(const Vec2& offset) const;

private:
    Vec2 alongDirection(const Vec2& v) const;
    // Moves the container and tells whoever listens; no-op when unchanged.
    void applyOffset(const Vec2& offset);
    // The offset for the tracked touch at a location (node space).
    Vec2 dragOffsetFor(const Vec2& localLocation) const;
    void followTouch(const Touch* touch);
    void finishTouch();
    void stopTracking();
    void stopMotion();
    void startAnimation(const Vec2& target, float seconds);
    void stepAnimation(float dt);
    void stepGlide(float dt);
    // Eases back into range when past an edge.
    void relocate();

    Node* container_ = nullptr;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;

    // Retained while followed, so a new touch can never be mistaken for it.
    Touch* trackedTouch_ = nullptr;
    bool touchMoved_ = false;
    bool releasePending_ = false;
    Vec2 dragStartLocal_;
    Vec2 dragStartOffset_;
    // Offset at the previous update, to measure the finger's speed.
    Vec2 lastSampledOffset_;

    Vec2 velocity_;
    // Bumped whenever motion is stopped, so a step can tell a listener took over.
    unsigned long motionGeneration_ = 0;
    bool animating_ = false;
    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationDuration_ = 0.f;
    float animationElapsed_ = 0.f;
};

} // namespace engine
