/*
 * Tests a scroll view by queuing touches with the director and stepping its main loop, then
 * reading back the content offset. The offset is the container's position inside the view: on an
 * axis where the content is larger it runs from view size minus content size up to 0. Since each
 * touch takes one frame, the frame time passed along sets the finger's speed, and with it the
 * glide after a lift. The tests cover limits and bounce, dragging, gliding, claiming of touches
 * and revealing a rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/extensions/ScrollView.h"
#include "engine/extensions/ScrollViewDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;
// The view: 400 x 600 with its bottom-left corner at (100, 200).
const Vec2 kViewCorner{100.f, 200.f};
const Size kViewSize{400.f, 600.f};
// The middle of the view, which spans x 100 to 500 and y 200 to 800.
const Vec2 kInside{300.f, 500.f};

class CountingDelegate : public ScrollViewDelegate {
public:
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

struct ScrollViewTest : ::testing::Test {
    Scene* scene = nullptr;
    ScrollView* view = nullptr;

    void SetUp() override {
        Director& director = Director::getInstance();
        // The director is shared between tests, so leftovers are cleared before the sizes are set.
        director.reset();
        director.setFrameSize(Size(720.f, 1280.f));
        // Same size as the frame, so touch positions and scene units are the same numbers.
        director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
        scene = Scene::create();
        director.runWithScene(scene);
        view = ScrollView::create(kViewSize);
        view->setPosition(kViewCorner);
        view->setContainerSize(Size(400.f, 4000.f));
        scene->addChild(view);
        step();
    }
    void TearDown() override { Director::getInstance().reset(); }

    static void step(float dt = kDt) { Director::getInstance().mainLoop(dt); }
    // Queues the touch and then runs one frame to deliver it; dt is the time that passes for the
    // view.
    static void touch(TouchPhase phase, Vec2 at, float dt = kDt, int id = 0) {
        Director::getInstance().queueTouch(phase, id, at);
        step(dt);
    }
    // A finger pulled by `by` in `frames` equal moves, then lifted at once.
    static void fling(Vec2 from, Vec2 by, int frames, float dt = kDt) {
        touch(TouchPhase::Began, from, dt);
        for (int i = 1; i <= frames; ++i) touch(TouchPhase::Moved, from + by * (float(i) / float(frames)), dt);
        touch(TouchPhase::Ended, from + by, dt);
    }
    void settle(float dt = kDt) {
        // The cap keeps a view that never comes to rest from hanging the run. A failed assertion
        // here returns from this helper only, and the calling test goes on.
        for (int i = 0; i < 2000 && view->isScrolling(); ++i) step(dt);
        ASSERT_FALSE(view->isScrolling());
    }
    bool inRange() const {
        const Vec2 o = view->getContentOffset(), low = view->minContainerOffset(), high = view->maxContainerOffset();
        return o.x >= low.x && o.x <= high.x && o.y >= low.y && o.y <= high.y;
    }
};

} // namespace

TEST_F(ScrollViewTest, OffsetRangeAndClampingFollowBounce) {
    // The view is 600 high and the content 4000, so the lowest offset is 600 - 4000 = -3400. The
    // widths match, which leaves x no room.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0.f, -3400.f));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0.f, 0.f));

    struct Case {
        bool bounceable;
        Vec2 set, expected;
    };
    const Case cases[] = {
        {false, {0.f, -1000.f}, {0.f, -1000.f}},
        {false, {0.f, 150.f}, {0.f, 0.f}},
        {false, {-30.f, -9000.f}, {0.f, -3400.f}},
        {true, {0.f, 150.f}, {0.f, 150.f}},
        {true, {0.f, -9000.f}, {0.f, -9000.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounceable << " " << c.set.x << "," << c.set.y);
        // Without bounce, an offset set from code is clamped on both axes; with bounce it is kept
        // as given, even far out of range.
        view->setBounceable(c.bounceable);
        view->setContentOffset(c.set);
        EXPECT_EQ(view->getContentOffset(), c.expected);
        EXPECT_EQ(view->getContainer()->getPosition(), c.expected);
    }

    // Content shorter than the view hugs its top edge, whatever is asked.
    view->setBounceable(false);
    view->setContainerSize(Size(400.f, 250.f));
    // 600 - 250 = 350, and both ends of the range meet there, so no other offset is possible.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0.f, 350.f));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0.f, 350.f));
    view->setContentOffset(Vec2(0.f, -100.f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 350.f));
}

TEST_F(ScrollViewTest, AnimatedOffsetEasesThereAndTellsTheDelegate) {
    CountingDelegate delegate;
    view->setDelegate(&delegate);
    view->setContentOffset(Vec2(0.f, -1000.f), true);
    // The call itself moves nothing; the first step comes with the next frame.
    EXPECT_EQ(view->getContentOffset(), Vec2());
    float previous = 0.f;
    int frames = 0;
    // The frame limit ends the loop even if the animation does not.
    while (view->isScrolling() && frames < 30) {
        step();
        ++frames;
        const float y = view->getContentOffset().y;
        EXPECT_LT(y, previous);
        previous = y;
    }
    // About kAnimatedScrollDuration at 60 frames per second.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -1000.f));
    // One call for each animated frame, the final one included.
    EXPECT_EQ(delegate.scrolls, frames);
    // The delegate is a local that dies before the view does, so it must be detached here.
    view->setDelegate(nullptr);
}

TEST_F(ScrollViewTest, DragMovesTheOffsetByTheFingerDistanceAlongItsDirection) {
    struct Case {
        ScrollView::Direction direction;
        Size container;
        Vec2 start, by, expectedMove;
    };
    const Case cases[] = {
        {ScrollView::Direction::Vertical, {400.f, 4000.f}, {0.f, -2000.f}, {35.f, 120.f}, {0.f, 120.f}},
        {ScrollView::Direction::Vertical, {400.f, 4000.f}, {0.f, -2000.f}, {0.f, -77.f}, {0.f, -77.f}},
        {ScrollView::Direction::Horizontal, {4000.f, 600.f}, {-2000.f, 0.f}, {-90.f, 40.f}, {-90.f, 0.f}},
        {ScrollView::Direction::Both, {4000.f, 4000.f}, {-2000.f, -2000.f}, {60.f, -25.f}, {60.f, -25.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.by.x << "," << c.by.y);
        view->setDirection(c.direction);
        view->setContainerSize(c.container);
        view->setContentOffset(c.start);

        // Pressing alone already counts as dragging, while isTouchMoved waits until the finger has
        // passed the threshold.
        touch(TouchPhase::Began, kInside);
        EXPECT_TRUE(view->isDragging());
        // Below the threshold the content stays put: still a tap.
        touch(TouchPhase::Moved, kInside + Vec2(3.f, 5.f));
        EXPECT_EQ(view->getContentOffset(), c.start);
        EXPECT_FALSE(view->isTouchMoved());

        for (int i = 1; i <= 4; ++i) touch(TouchPhase::Moved, kInside + c.by * (float(i) / 4.f));
        EXPECT_TRUE(view->isTouchMoved());
        // The distance is counted from the press, with nothing lost to the threshold: -2000 + 120
        // = -1880 in the first case. The part across the view's direction, 35 there, is ignored.
        EXPECT_EQ(view->getContentOffset(), c.start + c.expectedMove);
        // Held still before lifting: no glide afterwards.
        for (int i = 0; i < 10; ++i) step();
        touch(TouchPhase::Ended, kInside + c.by);
        EXPECT_FALSE(view->isDragging());
        for (int i = 0; i < 30; ++i) step();
        EXPECT_EQ(view->getContentOffset(), c.start + c.expectedMove);
    }
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWhileHiddenAreNotClaimed) {
    view->setContentOffset(Vec2(0.f, -1000.f));
    struct Case {
        const char* name;
        Vec2 at;
        bool hidden;
    };
    const Case cases[] = {
        {"left of the view", {90.f, 500.f}, false},
        {"above the view", {300.f, 810.f}, false},
        {"inside but hidden", kInside, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setVisible(!c.hidden);
        fling(c.at, Vec2(0.f, 200.f), 4);
        EXPECT_FALSE(view->isTouchMoved());
        EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -1000.f));
    }
    view->setVisible(true);

    // A second finger does not take over the first one's drag.
    touch(TouchPhase::Began, kInside, kDt, 0);
    touch(TouchPhase::Began, kInside + Vec2(50.f, 0.f), kDt, 1);
    // The second finger's 150 units must have no effect, whereas the first finger's 40 move the
    // offset from -1000 to -960.
    touch(TouchPhase::Moved, kInside + Vec2(50.f, 150.f), kDt, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -1000.f));
    touch(TouchPhase::Moved, kInside + Vec2(0.f, 40.f), kDt, 0);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -960.f));
}

TEST_F(ScrollViewTest, ReleaseSpeedGlidesOnThenStopsWhateverTheFrameRate) {
    // The same finger speed (600 units per second for 1/3 s) at two frame rates.
    float glides[2] = {};
    const float rates[2] = {1.f / 60.f, 1.f / 30.f};
    for (int r = 0; r < 2; ++r) {
        view->setContentOffset(Vec2(0.f, -2000.f));
        // 20 frames of 1/60 s and 10 frames of 1/30 s both last 1/3 s, so the finger covers its
        // 200 units at the same speed.
        const int frames = r == 0 ? 20 : 10;
        fling(kInside, Vec2(0.f, 200.f), frames, rates[r]);
        const float released = view->getContentOffset().y;
        EXPECT_TRUE(view->isScrolling());
        settle(rates[r]);
        glides[r] = view->getContentOffset().y - released;
        EXPECT_GT(glides[r], 50.f);
        // Starting near -1800, a glide shorter than 400 stays well inside the range, so the edges
        // do not affect the comparison.
        EXPECT_LT(glides[r], 400.f);
        // One more frame shows that the view is really at rest once it reports so.
        step(rates[r]);
        EXPECT_EQ(view->getContentOffset().y, released + glides[r]);
    }
    // The glide may differ by a tenth between frame rates, but must not scale with the number of
    // frames.
    EXPECT_NEAR(glides[1] / glides[0], 1.f, 0.1f);

    // A finger on gliding content stops it.
    view->setContentOffset(Vec2(0.f, -2000.f));
    fling(kInside, Vec2(0.f, 200.f), 10);
    touch(TouchPhase::Began, kInside);
    const Vec2 caught = view->getContentOffset();
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(view->getContentOffset(), caught);
    // Lifting a finger that has not moved must not bring the old glide back.
    touch(TouchPhase::Ended, kInside);
    settle();
    EXPECT_EQ(view->getContentOffset(), caught);
}

TEST_F(ScrollViewTest, PastAnEdgeTheContentEasesBackIntoRange) {
    // Pulled down from the top (offset 0) and held: it lags behind the finger.
    view->setContentOffset(Vec2(0.f, 0.f));
    touch(TouchPhase::Began, kInside);
    touch(TouchPhase::Moved, kInside + Vec2(0.f, 100.f));
    touch(TouchPhase::Moved, kInside + Vec2(0.f, 200.f));
    const float pulled = view->getContentOffset().y;
    EXPECT_GT(pulled, 0.f);
    EXPECT_LT(pulled, 200.f);
    for (int i = 0; i < 10; ++i) step();
    touch(TouchPhase::Ended, kInside + Vec2(0.f, 200.f));
    // Read after the frame of the lift, by which time the content is already on its way back.
    float previous = view->getContentOffset().y;
    EXPECT_LT(previous, pulled);
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));

    // Flung past the bottom end: it overshoots, then comes back to the end.
    view->setContentOffset(Vec2(0.f, -3300.f));
    // From -3300 only 100 units are left before the end at -3400, so a pull of 300 has to go past
    // it.
    fling(kInside, Vec2(0.f, -300.f), 5);
    float lowest = view->getContentOffset().y;
    for (int i = 0; i < 2000 && view->isScrolling(); ++i) {
        step();
        // Keeps the furthest point reached, since the final offset alone would not show the
        // overshoot.
        lowest = std::min(lowest, view->getContentOffset().y);
    }
    EXPECT_LT(lowest, -3400.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -3400.f));

    // An offset left past the edge from code comes back after a tap.
    view->setContentOffset(Vec2(0.f, 80.f));
    // Time alone does not correct the offset; it takes a touch to start the way back.
    step();
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 80.f));
    fling(kInside, Vec2(), 0);
    settle();
    EXPECT_TRUE(inRange());

    // Without bounce the edge holds, for drags and for glides.
    view->setBounceable(false);
    view->setContentOffset(Vec2(0.f, -100.f));
    // Unclamped this would reach -100 + 300 = 200. The edge holds it at 0, and the speed at
    // release must not carry it further.
    fling(kInside, Vec2(0.f, 300.f), 3);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));
}

TEST_F(ScrollViewTest, ForwardedTouchesCountOnce) {
    // A layer after the view that passes every touch on, as a menu on the
    // content does; the view hears each touch twice.
    class Forwarder : public Layer {
    public:
        ScrollView* target = nullptr;
        // Passes the view's answer on, so this layer claims a touch exactly when the view does.
        bool onTouchBegan(Touch* t) override { return target->onTouchBegan(t); }
        void onTouchMoved(Touch* t) override { target->onTouchMoved(t); }
        void onTouchEnded(Touch* t) override { target->onTouchEnded(t); }
        void onTouchCancelled(Touch* t) override { target->onTouchCancelled(t); }
    };
    auto* forwarder = createRef<Forwarder>();
    forwarder->target = view;
    forwarder->setTouchPriority(20);
    forwarder->setTouchEnabled(true);
    scene->addChild(forwarder);
    step();

    view->setContentOffset(Vec2(0.f, -2000.f));
    touch(TouchPhase::Began, kInside);
    for (int i = 1; i <= 5; ++i) touch(TouchPhase::Moved, kInside + Vec2(0.f, 30.f * float(i)));
    // Five moves of 30 give 150, so -2000 becomes -1850. Adding each move twice would end at
    // -1700.
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -1850.f));
    for (int i = 0; i < 10; ++i) step();
    touch(TouchPhase::Ended, kInside + Vec2(0.f, 150.f));
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -1850.f));

    // A touch the dispatcher forgot (input reset mid-drag) frees the view.
    touch(TouchPhase::Began, kInside);
    // No lift is queued after this, so the drag has to end without one.
    Director::getInstance().getTouchDispatcher().removeAllDelegates();
    step();
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, RevealingARectangleMovesTheContentTheLeastAndStaysInRange) {
    // Container 4000 high in a 600-high view at (100, 200): the offset runs
    // from -3400 (the container's top at the view's top) to 0.
    view->setBounceable(false);
    const struct {
        const char* name;
        float offsetBefore;
        float rectBottom, rectHeight;  // in the view's space
        bool moves;
        float offsetAfter;
    } cases[] = {
        {"already inside: nothing moves", -1000.f, 100.f, 100.f, false, -1000.f},
        {"below the view: raised until its bottom shows", -1000.f, -150.f, 100.f, true, -850.f},
        {"above the view: lowered until its top shows", -1000.f, 650.f, 100.f, true, -1150.f},
        {"taller than the view: its top edge wins", -1000.f, -200.f, 900.f, true, -1100.f},
        {"past the end of the range: held at the end", -20.f, -150.f, 100.f, true, 0.f},
        {"at the end already: nothing moves", 0.f, -150.f, 100.f, false, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->setContentOffset(Vec2(0.f, c.offsetBefore));
        // The table's bottom is relative to the view, while revealRect is given the rectangle with
        // the view's corner added.
        const Rect rect(kViewCorner.x + 50.f, kViewCorner.y + c.rectBottom, 100.f, c.rectHeight);
        // The result tells whether the offset changed, not whether the rectangle shows. In the
        // last case it stays hidden below the view, yet the answer is false because the offset is
        // already at 0.
        EXPECT_EQ(view->revealRect(rect), c.moves);
        // In the third case the top is at 650 + 100 = 750, which is 150 above the view's 600, so
        // -1000 drops to -1150. From -20 the fifth would need +150, but stops at 0.
        EXPECT_FLOAT_EQ(view->getContentOffset().y, c.offsetAfter);
        EXPECT_FLOAT_EQ(view->getContentOffset().x, 0.f) << "a vertical view moves only up and down";
    }
    EXPECT_TRUE(view->isInView(kInside));
    EXPECT_FALSE(view->isInView(kViewCorner - Vec2(1.f, 1.f)));
}
