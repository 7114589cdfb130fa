/*
 * Feeds touches straight into a TouchDispatcher and checks who is called, in what order, and what
 * is left afterwards. A touch is offered by priority when it begins; delegates that claim it hear
 * its later phases, and a claimer that swallows keeps it from those behind. Recorders write their
 * calls into a list shared by the test, and their hooks add, remove or destroy delegates in the
 * middle of a dispatch. The last test asks wouldOffer(), which predicts the offer at a point
 * without starting a touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

// Writes "name:phase:id" for every call; claims by a rule, and may run a
// hook inside any phase to change the dispatcher under its feet.
class Recorder : public TouchDelegate {
public:
    // Keeps a reference to the list, so the list has to outlive the recorder; the tests declare it
    // first.
    Recorder(Events& events, std::string name) : events_(events), name_(std::move(name)) {}

    // Claims everything unless a test replaces the rule. It is asked when a touch begins and not
    // in later phases.
    std::function<bool(Touch*)> claims = [](Touch*) { return true; };
    std::function<void(TouchPhase)> hook;

    bool onTouchBegan(Touch* touch) override {
        record("began", touch);
        // The answer is stored before the hook runs, because the hook may delete this object and
        // nothing in it may be read after that.
        const bool claimed = claims(touch);
        fire(TouchPhase::Began);
        return claimed;
    }
    void onTouchMoved(Touch* touch) override {
        record("moved", touch);
        fire(TouchPhase::Moved);
    }
    void onTouchEnded(Touch* touch) override {
        record("ended", touch);
        fire(TouchPhase::Ended);
    }
    void onTouchCancelled(Touch* touch) override {
        record("cancelled", touch);
        fire(TouchPhase::Cancelled);
    }

private:
    // A copy: the hook may destroy this delegate, and with it the hook.
    void fire(TouchPhase phase) {
        if (std::function<void(TouchPhase)> run = hook) run(phase);
    }
    void record(const char* phase, const Touch* touch) {
        events_.push_back(name_ + ":" + phase + ":" + std::to_string(touch->getId()));
    }
    Events& events_;
    std::string name_;
};

// One whole touch, moving one unit to the right per phase. The id defaults to 0, which is the
// number at the end of the expected entries.
void tap(TouchDispatcher& dispatcher, int id = 0, Vec2 at = {10.f, 10.f}) {
    dispatcher.dispatch(TouchPhase::Began, id, at);
    dispatcher.dispatch(TouchPhase::Moved, id, at + Vec2(1.f, 0.f));
    dispatcher.dispatch(TouchPhase::Ended, id, at + Vec2(2.f, 0.f));
}

} // namespace

// Index 0, 1 and 2 in both arrays stand for the recorders a, b and c, in order of priority.
struct PriorityCase {
    const char* name;
    bool claims[3];
    bool swallows[3];
    Events expected;
};

TEST(TouchDispatcherTest, ClaimingAndSwallowingFollowPriorityNotRegistrationOrder) {
    // a: priority -10, b: 0, c: 10.
    const PriorityCase cases[] = {
        {"all claim, none swallow",
         {true, true, true},
         {false, false, false},
         {"a:began:0", "b:began:0", "c:began:0", "a:moved:0", "b:moved:0", "c:moved:0", "a:ended:0", "b:ended:0",
          "c:ended:0"}},
        {"the first claimer swallows",
         {true, true, true},
         {true, false, false},
         {"a:began:0", "a:moved:0", "a:ended:0"}},
        {"a swallower that declines stops nothing",
         {false, true, true},
         {true, true, false},
         {"a:began:0", "b:began:0", "b:moved:0", "b:ended:0"}},
        {"only claimers hear the rest",
         {true, false, true},
         {false, true, false},
         {"a:began:0", "b:began:0", "c:began:0", "a:moved:0", "c:moved:0", "a:ended:0", "c:ended:0"}},
        {"nobody claims",
         {false, false, false},
         {true, true, true},
         {"a:began:0", "b:began:0", "c:began:0"}},
    };
    for (const PriorityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Events events;
        TouchDispatcher dispatcher;
        Recorder a(events, "a"), b(events, "b"), c3(events, "c");
        Recorder* recorders[3] = {&a, &b, &c3};
        for (int i = 0; i < 3; ++i) {
            // Copied into a local so that the lambda holds the value itself and doesn't depend on
            // the loop.
            const bool claim = c.claims[i];
            recorders[i]->claims = [claim](Touch*) { return claim; };
        }
        // Registered as c, a, b on purpose: an order that followed registration in either
        // direction would not give a, b, c.
        dispatcher.addTargetedDelegate(&c3, 10, c.swallows[2]);
        dispatcher.addTargetedDelegate(&a, -10, c.swallows[0]);
        dispatcher.addTargetedDelegate(&b, 0, c.swallows[1]);
        tap(dispatcher);
        EXPECT_EQ(events, c.expected);
        // The touch is forgotten once it has ended, even in the case where nobody claimed it.
        EXPECT_EQ(dispatcher.getTouchCount(), 0u);
    }
}

TEST(TouchDispatcherTest, EqualPrioritiesAskTheLatestRegistrationFirst) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder a(events, "a"), b(events, "b"), c(events, "c");
    for (Recorder* r : {&a, &b, &c}) {
        // Each recorder declines, so the swallow flag stops nothing and one touch reveals the full
        // order.
        r->claims = [](Touch*) { return false; };
        dispatcher.addTargetedDelegate(r, 0, true);
    }
    dispatcher.dispatch(TouchPhase::Began, 0, {});
    EXPECT_EQ(events, (Events{"c:began:0", "b:began:0", "a:began:0"}));

    // Registering again counts as the newest; a priority change keeps the place.
    events.clear();
    dispatcher.addTargetedDelegate(&a, 0, true);
    // Moving c to 5 and back to 0 leaves it between a and b. Had this counted as a new
    // registration, c would be asked before a.
    dispatcher.setPriority(&c, 5);
    dispatcher.setPriority(&c, 0);
    // Uses a new id because touch 0 was never ended; beginning it again would first cancel the old
    // one.
    dispatcher.dispatch(TouchPhase::Began, 1, {});
    EXPECT_EQ(events, (Events{"a:began:1", "c:began:1", "b:began:1"}));
}

// The rules split the screen at x = 100 when a finger goes down: id 0 at x 10 belongs to left, id
// 1 at x 200 to right.
TEST(TouchDispatcherTest, TwoFingersGoToTheirOwnClaimers) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder left(events, "left"), right(events, "right");
    left.claims = [](Touch* t) { return t->getLocation().x < 100.f; };
    right.claims = [](Touch* t) { return t->getLocation().x >= 100.f; };
    dispatcher.addTargetedDelegate(&left, 0, false);
    dispatcher.addTargetedDelegate(&right, 0, false);

    dispatcher.dispatch(TouchPhase::Began, 0, {10.f, 0.f});
    dispatcher.dispatch(TouchPhase::Began, 1, {200.f, 0.f});
    // Forgets the calls from the two beginnings, where a recorder may also be asked about a touch
    // it declines.
    events.clear();
    // Fingers wander over the other's half: the claim, not the place, decides.
    dispatcher.dispatch(TouchPhase::Moved, 1, {20.f, 0.f});
    dispatcher.dispatch(TouchPhase::Moved, 0, {300.f, 0.f});
    dispatcher.dispatch(TouchPhase::Ended, 0, {300.f, 0.f});
    dispatcher.dispatch(TouchPhase::Moved, 1, {30.f, 0.f});
    dispatcher.dispatch(TouchPhase::Cancelled, 1, {30.f, 0.f});
    EXPECT_EQ(events, (Events{"right:moved:1", "left:moved:0", "left:ended:0", "right:moved:1",
                              "right:cancelled:1"}));
}

// Phases for an id that isn't down make no calls. A second Began for an id that is down cancels
// the first touch before the new one is offered, so the claimer sees a clean end.
TEST(TouchDispatcherTest, UnknownIdsAreIgnoredAndARepeatedBeganCancelsTheOldTouch) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder a(events, "a");
    dispatcher.addTargetedDelegate(&a, 0, true);

    dispatcher.dispatch(TouchPhase::Moved, 3, {});
    dispatcher.dispatch(TouchPhase::Ended, 3, {});
    dispatcher.dispatch(TouchPhase::Cancelled, 4, {});
    EXPECT_TRUE(events.empty());

    dispatcher.dispatch(TouchPhase::Began, 3, {1.f, 1.f});
    Touch* first = dispatcher.getTouch(3);
    // Holding on to the old touch keeps its memory from being reused, so the comparison of
    // addresses below means something. It also lets the count show that ours is the last
    // reference.
    first->retain();
    dispatcher.dispatch(TouchPhase::Began, 3, {5.f, 5.f});
    EXPECT_EQ(events, (Events{"a:began:3", "a:cancelled:3", "a:began:3"}));
    EXPECT_NE(dispatcher.getTouch(3), first);
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the dispatcher let go of the old touch";
    first->release();

    dispatcher.dispatch(TouchPhase::Ended, 3, {});
    dispatcher.dispatch(TouchPhase::Ended, 3, {});
    EXPECT_EQ(events.back(), "a:ended:3");
    // The four are began, cancelled, began and ended; the second Ended finds no touch and adds
    // nothing.
    EXPECT_EQ(events.size(), 4u);
}

TEST(TouchDispatcherTest, TouchesTrackTheirPathAndLiveOnlyWhileDown) {
    // The baseline for the leak checks: the count of live objects has to come back to this after
    // the touch ends and again after everything is dropped.
    const long before = Ref::liveObjectCount();
    TouchDispatcher dispatcher;
    Events events;
    Recorder a(events, "a");
    Touch* seen = nullptr;
    // Notes the touch without retaining it, so the count of live objects isn't disturbed. The
    // pointer is used only until the touch ends.
    a.claims = [&seen](Touch* t) {
        seen = t;
        return true;
    };
    dispatcher.addTargetedDelegate(&a, 0, true);

    dispatcher.dispatch(TouchPhase::Began, 0, {10.f, 20.f});
    dispatcher.dispatch(TouchPhase::Moved, 0, {15.f, 18.f});
    dispatcher.dispatch(TouchPhase::Moved, 0, {25.f, 30.f});
    ASSERT_EQ(dispatcher.getTouch(0), seen);
    EXPECT_EQ(seen->getStartLocation(), Vec2(10.f, 20.f));
    // Previous means the point just before the latest, not the start: the delta is (25 - 15, 30 -
    // 18) = (10, 12).
    EXPECT_EQ(seen->getPreviousLocation(), Vec2(15.f, 18.f));
    EXPECT_EQ(seen->getDelta(), Vec2(10.f, 12.f));
    dispatcher.dispatch(TouchPhase::Ended, 0, {25.f, 30.f});
    EXPECT_EQ(Ref::liveObjectCount(), before);

    // Forgetting everything (a director reset) drops the touches down, too.
    dispatcher.dispatch(TouchPhase::Began, 1, {});
    dispatcher.dispatch(TouchPhase::Began, 2, {});
    dispatcher.removeAllDelegates();
    EXPECT_EQ(Ref::liveObjectCount(), before);
    EXPECT_FALSE(dispatcher.hasDelegate(&a));
    dispatcher.dispatch(TouchPhase::Ended, 1, {});
    // Four calls for touch 0 and one Began each for touches 1 and 2. The late Ended adds none.
    EXPECT_EQ(events.size(), 6u) << "no call after everything was forgotten";
}

// Covers removal at three moments: before a delegate is asked, inside its own claim, and between
// its claim and the next phase.
TEST(TouchDispatcherTest, RemovingDuringDispatchStopsCallsAndDropsClaims) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder first(events, "first"), second(events, "second"), third(events, "third");
    dispatcher.addTargetedDelegate(&first, 1, false);
    dispatcher.addTargetedDelegate(&second, 2, false);
    dispatcher.addTargetedDelegate(&third, 3, false);

    // first removes third before third is asked; second removes itself
    // while claiming, so its claim does not count.
    first.hook = [&](TouchPhase phase) {
        // At priority 1, first is asked before third at 3, so third is gone before its turn and
        // leaves no entry.
        if (phase == TouchPhase::Began) dispatcher.removeDelegate(&third);
    };
    second.hook = [&](TouchPhase phase) {
        if (phase == TouchPhase::Began) dispatcher.removeDelegate(&second);
    };
    tap(dispatcher);
    EXPECT_EQ(events, (Events{"first:began:0", "second:began:0", "first:moved:0", "first:ended:0"}));

    // A claimer removed mid-touch and registered again starts afresh: the
    // touch it claimed before is no longer its own.
    events.clear();
    first.hook = [&](TouchPhase phase) {
        if (phase != TouchPhase::Moved) return;
        // third has already claimed when this runs. Registering it again doesn't bring the claim
        // back, so it hears neither this move nor the end.
        dispatcher.removeDelegate(&third);
        dispatcher.addTargetedDelegate(&third, 3, false);
    };
    dispatcher.addTargetedDelegate(&third, 3, false);
    tap(dispatcher);
    EXPECT_EQ(events, (Events{"first:began:0", "third:began:0", "first:moved:0", "first:ended:0"}));
}

// host declines, so its swallow flag can't be what keeps late from hearing touch 0; late misses it
// because it joined after the touch had begun.
TEST(TouchDispatcherTest, DelegateAddedDuringDispatchWaitsForTheNextTouch) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder host(events, "host"), late(events, "late");
    host.claims = [](Touch*) { return false; };
    host.hook = [&](TouchPhase) { dispatcher.addTargetedDelegate(&late, 10, true); };
    dispatcher.addTargetedDelegate(&host, 0, true);

    dispatcher.dispatch(TouchPhase::Began, 0, {});
    EXPECT_EQ(events, (Events{"host:began:0"}));
    dispatcher.dispatch(TouchPhase::Ended, 0, {});
    // The hook registers late once more during this touch. It was already known when the touch
    // began, so it still gets its turn.
    dispatcher.dispatch(TouchPhase::Began, 1, {});
    EXPECT_EQ(events, (Events{"host:began:0", "host:began:1", "late:began:1"}));
}

// doomed comes first at priority 0, so the dispatcher still has to reach after once doomed has
// been deleted in the middle of the Ended phase.
TEST(TouchDispatcherTest, DelegateMayDestroyItselfInsideItsCallback) {
    Events events;
    TouchDispatcher dispatcher;
    auto* doomed = new Recorder(events, "doomed");
    Recorder after(events, "after");
    doomed->hook = [&dispatcher, doomed](TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        // Removed before it is deleted, so the dispatcher doesn't go on to call a destroyed
        // object. The hook itself survives the delete because fire() runs a copy of it.
        dispatcher.removeDelegate(doomed);
        delete doomed;
    };
    dispatcher.addTargetedDelegate(&after, 5, false);
    dispatcher.addTargetedDelegate(doomed, 0, false);
    tap(dispatcher);
    EXPECT_EQ(events.back(), "after:ended:0");
    EXPECT_FALSE(dispatcher.hasDelegate(doomed));
}

// With events off a touch isn't just kept from the delegates, it isn't tracked either, so the
// count stays at 0.
TEST(TouchDispatcherTest, SwitchedOffDispatcherDropsTouches) {
    Events events;
    TouchDispatcher dispatcher;
    Recorder a(events, "a");
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.setDispatchEvents(false);
    tap(dispatcher);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dispatcher.getTouchCount(), 0u);
}

namespace {

// Answers claimsTouchAt for points left of its edge only.
class LeftHalf : public TouchDelegate {
public:
    explicit LeftHalf(float edge) : edge_(edge) {}
    bool onTouchBegan(Touch*) override { return true; }
    // Answers for a point without a touch. The edge itself isn't claimed: with an edge of 100, x
    // 99 is and x 100 is not.
    bool claimsTouchAt(const Vec2& location) override { return location.x < edge_; }

private:
    float edge_;
};

} // namespace

// A delegate hides the target when three things hold together: it is asked earlier, it swallows,
// and it claims the point. The first row has all three and each later row breaks one of them.
TEST(TouchDispatcherTest, WouldOfferAsksOnlyTheSwallowingClaimersAskedBeforeTheTarget) {
    // blocker (priority -10) claims x < 100; the target sits at 0.
    const struct {
        const char* name;
        bool blockerSwallows;
        int blockerPriority;
        float x;
        bool offered;
    } cases[] = {
        {"a swallowing claimer before the target hides it", true, -10, 50.f, false},
        {"where the claimer declines the target is reached", true, -10, 150.f, true},
        {"a claimer that lets touches through hides nothing", false, -10, 50.f, true},
        {"a claimer asked after the target hides nothing", true, 10, 50.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events events;
        TouchDispatcher dispatcher;
        Recorder target(events, "target");
        LeftHalf blocker(100.f);
        dispatcher.addTargetedDelegate(&target, 0, true);
        // Registered after the target, so the priority in the last row, 10 against 0, is what puts
        // the blocker behind it.
        dispatcher.addTargetedDelegate(&blocker, c.blockerPriority, c.blockerSwallows);
        EXPECT_EQ(dispatcher.wouldOffer(&target, Vec2(c.x, 10.f)), c.offered);
        EXPECT_TRUE(events.empty()) << "nobody's onTouchBegan is called";
    }
    TouchDispatcher dispatcher;
    Events events;
    Recorder stranger(events, "stranger");
    EXPECT_FALSE(dispatcher.wouldOffer(&stranger, Vec2())) << "an unregistered delegate is offered nothing";
    // Registered before events are switched off, so the second refusal comes from the switch and
    // not from a missing registration.
    dispatcher.addTargetedDelegate(&stranger, 0, true);
    dispatcher.setDispatchEvents(false);
    EXPECT_FALSE(dispatcher.wouldOffer(&stranger, Vec2())) << "nothing is offered while events are off";
}
