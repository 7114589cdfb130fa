/*
 * Plays interval actions on scene nodes and compares position, scale, rotation or opacity at
 * chosen frames. A table gives each action a starting state and the values expected at half time
 * and at the end, and one loop runs all its rows; the other tests deal with zero duration, turning
 * direction, easing and refused arguments. In the loops each row gets a node of its own, whose
 * state has to be set before runAction because the expected values are worked out from it. The
 * node is removed at the end of the pass, so rows do not affect one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestScene.h"

using namespace engine;

namespace {

using Probe = std::vector<float>;

// One table row. The action comes from a factory, so it is created only when its row runs and goes
// straight to runAction. The reader must return as many numbers as both expected probes hold,
// since expectNear compares sizes first.
struct IntervalCase {
    std::string name;
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;
    std::function<Probe(const Node*)> read;
    Probe atHalf;
    Probe atEnd;
};

Probe position(const Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Probe scales(const Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Probe rotation(const Node* n) { return {n->getRotation()}; }
Probe opacity(const Node* n) { return {static_cast<float>(n->getOpacity())}; }

// A size mismatch ends this helper before the loop can index past the shorter probe. ASSERT_EQ
// returns from the helper only, so the calling test carries on with its next step.
void expectNear(const Probe& actual, const Probe& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

// The half-time values are the mean of start and end for all rows but the curves. ScaleBy
// multiplies: 2 x 1.5 = 3 with 2.5 half way, and 0.5 x 4 = 2 with 1.25 half way. RotateBy keeps
// the whole turn: 30 - 400 = -370, passing -170, with no wrapping into 0 to 360.
std::vector<IntervalCase> intervalCases() {
    // The inner lambda copies x and y because it is stored in the table and runs long after this
    // call has returned.
    auto at = [](float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; };
    // Leaves the new node as created, so ScaleTo 3 starts from scale 1 and passes 2 half way.
    auto none = [](Node*) {};
    // Control points put the midpoint at (p0 + 3 c1 + 3 c2 + p3) / 8.
    const BezierConfig relativeCurve{{0.f, 200.f}, {200.f, 200.f}, {200.f, 0.f}};
    // The relative curve shifted by the start point (100, 100), so both Bezier rows expect the
    // same path. For x the relative midpoint is (0 + 0 + 600 + 200) / 8 = 100, for y (0 + 600 +
    // 600 + 0) / 8 = 150; adding the start gives (200, 250).
    const BezierConfig absoluteCurve{{100.f, 300.f}, {300.f, 300.f}, {300.f, 100.f}};
    // The Bezier factories capture by copy, because the curves are locals that are gone once the
    // table has been returned.
    return {
        {"MoveTo", at(100, 200), [] { return MoveTo::create(1.f, {300.f, 0.f}); }, position, {200, 100}, {300, 0}},
        {"MoveBy", at(100, 200), [] { return MoveBy::create(1.f, {-50.f, 40.f}); }, position, {75, 220}, {50, 240}},
        {"BezierBy", at(100, 100), [=] { return BezierBy::create(1.f, relativeCurve); }, position, {200, 250},
         {300, 100}},
        {"BezierTo", at(100, 100), [=] { return BezierTo::create(1.f, absoluteCurve); }, position, {200, 250},
         {300, 100}},
        {"ScaleTo both axes", none, [] { return ScaleTo::create(1.f, 3.f); }, scales, {2, 2}, {3, 3}},
        {"ScaleTo per axis", [](Node* n) { n->setScale(2.f, 1.f); }, [] { return ScaleTo::create(1.f, 0.f, 2.f); },
         scales, {1, 1.5f}, {0, 2}},
        {"ScaleBy", [](Node* n) { n->setScale(2.f, 0.5f); }, [] { return ScaleBy::create(1.f, 1.5f, 4.f); }, scales,
         {2.5f, 1.25f}, {3, 2}},
        {"RotateBy", [](Node* n) { n->setRotation(30.f); }, [] { return RotateBy::create(1.f, -400.f); }, rotation,
         {-170}, {-370}},
        {"RotateTo", [](Node* n) { n->setRotation(20.f); }, [] { return RotateTo::create(1.f, 120.f); }, rotation,
         {70}, {120}},
        {"FadeTo", [](Node* n) { n->setOpacity(200); }, [] { return FadeTo::create(1.f, 100); }, opacity, {150},
         {100}},
        {"FadeOut", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1.f); }, opacity, {100}, {0}},
        {"FadeIn from its current opacity", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(1.f); },
         opacity, {155}, {255}},
    };
}

class IntervalActionTest : public engine::testing::ActionTestScene {};

} // namespace

// One second at 1/60 s: frame 1 shows the start, frame 31 the middle, frame
// 61 the end, after which the action is gone.
TEST_F(IntervalActionTest, EndValuesAndMidpoints) {
    for (const IntervalCase& c : intervalCases()) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        c.prepare(node);
        // Read back from the node instead of listed in the table: the first frame has to leave the
        // prepared state as it was, whatever it is.
        const Probe start = c.read(node);
        node->runAction(c.make());

        runFrames(1);
        expectNear(c.read(node), start, "first frame");
        // Targets are relative to the current frame, so the loop needs no counter of its own. From
        // frame 1 this leads to frame 31, where 30/60 of the second has passed.
        runUntilFrame(frame + 30);
        expectNear(c.read(node), c.atHalf, "half time");
        // Frame 60 is at 59/60, so the value must still be short of the end and the action still
        // counted as running.
        runUntilFrame(frame + 29);
        EXPECT_NE(c.read(node), c.atEnd) << "finished a frame early";
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        runFrames(1);
        // Compared without tolerance: the last step has to land on the target itself, not on a sum
        // of rounded steps.
        EXPECT_EQ(c.read(node), c.atEnd) << "end values are exact";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

// Unlike a one-second action, whose first frame shows the start, an action without duration must
// apply its end value and leave the node in the very first frame. Two actions run together to show
// that both finish there.
TEST_F(IntervalActionTest, ZeroDurationFinishesInOneStep) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.f, {7.f, 9.f}));
    node->runAction(FadeTo::create(0.f, 10));
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(7.f, 9.f));
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, RotateToTakesTheShortWayAndEndsOnTheGivenAngle) {
    struct Turn {
        float from, to, half;
    };
    // From 350 to 10 the short way is +20, so half way is 360, the same orientation as 0. Exact
    // half turns go in the rising direction: 180 to 0 passes 270, and -90 to 90 passes 0. Whole
    // turns in the start are ignored, so 720 to 90 passes 45.
    const Turn turns[] = {
        {0.f, 90.f, 45.f},     {350.f, 10.f, 0.f},   {10.f, 350.f, 0.f},  {0.f, 180.f, 90.f},
        {180.f, 0.f, 270.f},   {720.f, 90.f, 45.f},  {-90.f, 90.f, 0.f},  {360.f, 0.f, 0.f},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(std::to_string(turn.from) + " -> " + std::to_string(turn.to));
        Node* node = addNode();
        node->setRotation(turn.from);
        node->runAction(RotateTo::create(1.f, turn.to));
        runFrames(31);
        // The start may be renamed by whole turns.
        EXPECT_NEAR(engine::testing::orientationGap(node->getRotation(), turn.half), 0.f, 1e-3f);
        runFrames(30);
        // The final angle is the number passed in, not just an equal orientation: 10 to 350 must
        // end on 350, not on -10.
        EXPECT_EQ(node->getRotation(), turn.to);
        node->removeFromParent();
    }
}

TEST_F(IntervalActionTest, EaseCurvesBendProgress) {
    struct EaseCase {
        std::string name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        int frameOfProbe;  // progress (frame - 1) / 60
        float expected;    // share of the move done by then
    };
    // With t as progress, EaseIn gives t^rate and EaseOut t^(1/rate). EaseInOut bends each half on
    // its own: rate 3 at 0.25 gives 0.5 x 0.5^3 = 0.0625, and rate 2 at 0.75 gives 1 - 0.5 x 0.5^2
    // = 0.875.
    const EaseCase cases[] = {
        {"EaseIn 2 at 0.5", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 31, 0.25f},
        {"EaseOut 2 at 0.5", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 31, std::sqrt(0.5f)},
        {"EaseInOut 2 at 0.5", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 31, 0.5f},
        {"EaseInOut 3 at 0.25", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); }, 16, 0.0625f},
        {"EaseInOut 2 at 0.75", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 46, 0.875f},
        {"EaseIn with a bad rate is linear", [](ActionInterval* a) { return EaseIn::create(a, -1.f); }, 31, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.wrap(MoveBy::create(1.f, {100.f, 0.f})));
        runFrames(c.frameOfProbe);
        EXPECT_NEAR(node->getPositionX(), 100.f * c.expected, 1e-3f);
        // Brings each row to frame 61 whatever its probe frame was: easing may bend the way there,
        // but neither the end value nor the time it is reached.
        runFrames(61 - c.frameOfProbe);
        EXPECT_EQ(node->getPositionX(), 100.f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
    // The row with rate -1 must leave a message as well as falling back to linear progress.
    EXPECT_TRUE(logged("rate"));
}

// Two ways of handling bad input: a missing callback, a missing inner action or a list without
// actions yields a null pointer, while a bad duration still yields a usable action with duration
// 0.
TEST_F(IntervalActionTest, BadArgumentsAreLoggedAndRefused) {
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(CallFuncN::create(nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(Sequence::create({nullptr, nullptr}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_FALSE(logLines.empty());

    // Cleared so that the last check can only be met by a message about the durations below.
    logLines.clear();
    DelayTime* negative = DelayTime::create(-1.f);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->getDuration(), 0.f);
    // NaN needs its own check because each ordered comparison with it is false, so a plain test
    // for a duration below zero would let it through.
    EXPECT_EQ(DelayTime::create(std::nanf(""))->getDuration(), 0.f);
    EXPECT_TRUE(logged("duration"));
}
