/*
 * Plays small test movements update by update and checks the poses, the state flags and the exact
 * order of the events sent. The play helper starts a movement and puts update_ back to zero, step
 * advances it, and the fixture's handlers log into events_ with the update number in front. An
 * update moves a movement by half a frame at normal speed, so a 30-frame movement ends on update
 * 60. Calling the animation directly leaves update_ running, which shows on which update a
 * follow-up movement begins.
 */
#include <memory>

#include "ArmatureFixture.h"
#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"

namespace armaturetest {
namespace {

using ArmatureAnimationTest = ArmatureFixture;
using Events = std::vector<std::string>;

// Position offsets are added to the rest pose, while scale factors multiply it. The x offset runs
// from 0 to 40, so half way gives 10 + 20; opacity passes 155, the middle of 255 and 55.
TEST_F(ArmatureAnimationTest, KeyframesAreOffsetsFromRestInterpolatedHalfWay) {
    loadHero();
    Armature* hero = addArmature("hero");
    Bone* body = hero->getBone("body");
    play(hero, "slide");
    step(20); // frame 10, half way between the keyframes at 0 and 20
    EXPECT_FLOAT_EQ(body->getPose().x, 30.f);        // rest 10 + 20
    EXPECT_FLOAT_EQ(body->getPose().y, 20.f);        // rest, no offset given
    EXPECT_FLOAT_EQ(body->getPose().scaleX, 2.f);    // rest 2 x 1
    EXPECT_FLOAT_EQ(body->getPose().scaleY, 2.f);    // rest 1 x 2
    EXPECT_FLOAT_EQ(body->getRotation(), 30.f);
    EXPECT_EQ(body->getOpacity(), 155);
    EXPECT_FLOAT_EQ(hero->getBone("arm")->getPose().x, 5.f); // no keyframes: rest
    step(30); // frame 25: the last keyframe leaves members out, so they hold
    EXPECT_FLOAT_EQ(body->getPose().x, 50.f);
    EXPECT_FLOAT_EQ(body->getPose().scaleY, 3.f);
    EXPECT_EQ(body->getOpacity(), 55);

    // x still stands at 50 from "slide" here, so reading 10 before the next step proves that play
    // poses the bone at once.
    play(hero, "step");
    EXPECT_FLOAT_EQ(body->getPose().x, 10.f); // frame 0 shown by play itself
    step(10);
    EXPECT_FLOAT_EQ(body->getPose().x, 10.f); // tween false: holds until frame 10
    step(10);
    EXPECT_FLOAT_EQ(body->getPose().x, 60.f);
}

// The expected values are 10 + 40 x eased(0.25). Linear gives 20, easing 1 squares the time
// (0.0625, so 12.5), easing 2 is its mirror (1 - 0.75 squared = 0.4375, so 27.5), easing 3 doubles
// the square in the first half (0.125, so 15), and -1 stays on the starting keyframe.
TEST_F(ArmatureAnimationTest, EasingShapesTheTween) {
    struct Case {
        int easing;
        float x; // at frame 5 of "slide": a quarter of the way to +40
    };
    const Case cases[] = {{10000, 20.f}, // the movement's own easing, as the game plays every movement
                          {0, 20.f},
                          {1, 12.5f},
                          {2, 27.5f},
                          {3, 15.f},
                          {-1, 10.f}};
    loadHero();
    Armature* hero = addArmature("hero");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.easing);
        // The three -1 arguments keep the movement's own blend, length and looping, so the cases
        // differ in easing alone. Each play starts again from frame 0, which lets one armature
        // serve them all.
        play(hero, "slide", -1, -1, -1, c.easing);
        step(10);
        EXPECT_NEAR(hero->getBone("body")->getPose().x, c.x, 1e-3f);
    }
}

// An animation that has played nothing counts as complete. On the last update the event on frame
// 30 goes out before Complete, and the flags, the scheduled update and the final pose are settled
// by the time step returns.
TEST_F(ArmatureAnimationTest, MovementThatDoesNotLoopCompletesOnItsLastFrame) {
    loadClock();
    Armature* clock = addArmature("clock");
    ArmatureAnimation* animation = clock->getAnimation();
    EXPECT_TRUE(animation->isComplete());
    play(clock, "once");
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentMovementID(), "once");
    step(59);
    EXPECT_FALSE(animation->isComplete());
    step(1);
    EXPECT_EQ(events_, (Events{"1:Start:once", "24:hand.hit@12/12", "60:hand.end@30/30", "60:Complete:once"}));
    EXPECT_TRUE(animation->isComplete());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(Director::getInstance().getScheduler().isUpdateScheduled(clock));
    EXPECT_FLOAT_EQ(clock->getBone("hand")->getPose().x, 60.f);
    // A finished movement must stay silent: the four events above remain the whole log.
    step(30);
    EXPECT_EQ(events_.size(), 4u);
}

// "loop" has 10 frames, so a pass takes 20 updates. The wrap sends LoopComplete first and then the
// event on frame 0 of the new pass, both in the same update; a listener that counts passes relies
// on that order.
TEST_F(ArmatureAnimationTest, LoopSendsLoopCompleteAndFrameEventsOncePerPass) {
    loadClock();
    Armature* clock = addArmature("clock");
    play(clock, "loop");
    step(45);
    EXPECT_EQ(events_, (Events{"1:Start:loop", "1:hand.tick@0/0", "10:hand.half@5/5", "20:LoopComplete:loop",
                               "20:hand.tick@0/0", "30:hand.half@5/5", "40:LoopComplete:loop", "40:hand.tick@0/0"}));
    EXPECT_TRUE(clock->getAnimation()->isPlaying());

    // Asked not to loop, the same movement completes after one pass.
    events_.clear();
    // The 0 overrides the looping stored in the movement. Frame 0 is not visited again at the end,
    // so no second tick follows Complete.
    play(clock, "loop", -1, -1, 0);
    step(25);
    EXPECT_EQ(events_, (Events{"1:Start:loop", "1:hand.tick@0/0", "10:hand.half@5/5", "20:Complete:loop"}));
}

TEST_F(ArmatureAnimationTest, HeldLoopsStandOnTheirFirstFrameWhileMovementsThatEndStillPlay) {
    loadClock();
    Armature* clock = addArmature("clock");
    // The hold is set on the class, not on this armature, so it has to be let go again below
    // before a loop can move.
    ArmatureAnimation::setLoopsHeld(true);
    play(clock, "loop");
    step(45);
    // Its start and frame 0 once, then nothing: no pass ever ends.
    EXPECT_EQ(events_, (Events{"1:Start:loop", "1:hand.tick@0/0"}));
    EXPECT_TRUE(clock->getAnimation()->isPlaying());

    events_.clear();
    play(clock, "once");
    step(60);
    EXPECT_EQ(events_, (Events{"1:Start:once", "24:hand.hit@12/12", "60:hand.end@30/30", "60:Complete:once"}));

    // Let go, a loop moves on again.
    events_.clear();
    ArmatureAnimation::setLoopsHeld(false);
    play(clock, "loop");
    step(20);
    EXPECT_EQ(events_, (Events{"1:Start:loop", "1:hand.tick@0/0", "10:hand.half@5/5", "20:LoopComplete:loop",
                               "20:hand.tick@0/0"}));
}

// "once" needs 60 updates as made. Double speed halves that to 30, stretching 30 frames to 60
// doubles it to 120, and ten paused updates still count in update_ without moving the animation,
// giving 70.
TEST_F(ArmatureAnimationTest, SpeedTweenDurationAndPauseMoveTheEnd) {
    struct Case {
        const char* name;
        float speed;
        int tweenDuration;
        int pausedUpdates;
        int completeAt;
    };
    const Case cases[] = {{"as made", 1.f, -1, 0, 60},
                          {"double speed", 2.f, -1, 0, 30},
                          {"stretched to 60 frames", 1.f, 60, 0, 120},
                          {"paused for 10 updates", 1.f, -1, 10, 70}};
    loadClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Armature* clock = addArmature("clock");
        ArmatureAnimation* animation = clock->getAnimation();
        // Set before play on purpose: starting a movement must not put the speed back to normal.
        animation->setSpeedScale(c.speed);
        play(clock, "once", -1, c.tweenDuration);
        step(5);
        if (c.pausedUpdates) {
            animation->pause();
            EXPECT_FALSE(animation->isPlaying());
            step(c.pausedUpdates);
            animation->resume();
        }
        while (animation->isPlaying() && update_ < 500) step();
        EXPECT_EQ(events_.back(), std::to_string(c.completeAt) + ":Complete:once");
        events_.clear();
        clock->removeFromParent();
    }
}

// play itself sends nothing for an unknown name; the next update sends Start and Complete
// together, so code waiting for the end is not left hanging. The log is checked after both rounds,
// so the second play must add no line.
TEST_F(ArmatureAnimationTest, UnknownMovementCompletesAtTheNextFrameAndIsLoggedOnce) {
    loadClock();
    Armature* clock = addArmature("clock");
    for (int i = 0; i < 2; ++i) {
        events_.clear();
        play(clock, "clock_Missing");
        EXPECT_TRUE(events_.empty());
        step(3);
        EXPECT_EQ(events_, (Events{"1:Start:clock_Missing", "1:Complete:clock_Missing"}));
    }
    EXPECT_EQ(logged("clock_Missing"), 1);

    events_.clear();
    clock->getAnimation()->playByIndex(7);
    // playByIndex bypasses the helper, so the count is put back by hand. An index with no movement
    // behaves like an unknown name, with an empty id in its events.
    update_ = 0;
    step(1);
    EXPECT_EQ(events_, (Events{"1:Start:", "1:Complete:"}));
}

TEST_F(ArmatureAnimationTest, DurationToBlendsFromTheCurrentPoseIntoTheFirstFrame) {
    loadClock();
    Armature* clock = addArmature("clock");
    Bone* hand = clock->getBone("hand");
    play(clock, "once");
    step(30); // frame 15: x = 30
    // No blend length is passed, so the one stored with "blend" applies: 10 frames, or 20 updates.
    // Half way the hand is at 30 + (100 - 30) / 2 = 65, and Start waits until the blend is over.
    play(clock, "blend");
    EXPECT_FLOAT_EQ(hand->getPose().x, 30.f);
    step(10); // half of the 10-frame blend towards x = 100
    EXPECT_NEAR(hand->getPose().x, 65.f, 1e-3f);
    EXPECT_EQ(events_.back(), "24:hand.hit@12/12"); // nothing sent while blending
    step(10);
    EXPECT_NEAR(hand->getPose().x, 100.f, 1e-3f);
    EXPECT_EQ(events_.back(), "20:Start:blend");
    step(20);
    EXPECT_EQ(events_.back(), "40:Complete:blend");
}

// The armature is held only by the scene; a callback that removes it must
// neither touch freed memory nor let events follow it.
TEST_F(ArmatureAnimationTest, CallbackMayRemoveTheArmature) {
    loadClock();
    for (const bool onFrameEvent : {false, true}) {
        SCOPED_TRACE(onFrameEvent ? "on a frame event" : "on Start");
        Armature* clock = addArmature("clock");
        // Counted while the armature is alive, so a lower count after the run shows that it was
        // really freed. From the removal on, clock and animation point to freed memory and must
        // not be used.
        const long before = Ref::liveObjectCount();
        int calls = 0;
        ArmatureAnimation* animation = clock->getAnimation();
        animation->setMovementEventCallFunc([&](Armature* armature, MovementEventType type, const std::string&) {
            ++calls;
            if (!onFrameEvent && type == MovementEventType::Start) armature->removeFromParent();
        });
        animation->setFrameEventCallFunc([&](Bone* bone, const std::string&, int, int) {
            ++calls;
            if (onFrameEvent) bone->getParent()->removeFromParent();
        });
        play(clock, "loop");
        step(40);
        EXPECT_EQ(calls, onFrameEvent ? 2 : 1); // Start, then the first tick
        EXPECT_LT(Ref::liveObjectCount(), before);
    }
}

// Covers a handler that replaces itself and starts another movement in one call. Start of "loop"
// comes on update 2, through the new handler, while the fixture's frame handler is untouched and
// still logs the tick.
TEST_F(ArmatureAnimationTest, CallbackMayPlayAnotherMovementOrReplaceItself) {
    loadClock();
    Armature* clock = addArmature("clock");
    ArmatureAnimation* animation = clock->getAnimation();
    auto label = std::make_shared<std::string>("first handler");
    animation->setMovementEventCallFunc([this, animation, label](Armature*, MovementEventType type,
                                                                  const std::string& id) {
        // Replacing the handler destroys this closure's stored copy; the
        // capture must stay usable until the call returns.
        animation->setMovementEventCallFunc([this](Armature*, MovementEventType t, const std::string& i) {
            events_.push_back(std::to_string(update_) + ":" + (t == MovementEventType::Start ? "Start" : "other") +
                              ":" + i);
        });
        if (type == MovementEventType::Start) animation->play("loop");
        events_.push_back(*label + ":" + id);
    });
    play(clock, "once");
    step(1);
    // Playing from Start drops the rest of the old movement's update.
    EXPECT_EQ(events_, (Events{"first handler:once"}));
    EXPECT_EQ(animation->getCurrentMovementID(), "loop");
    step(1);
    EXPECT_EQ(events_, (Events{"first handler:once", "2:Start:loop", "2:hand.tick@0/0"}));
}

// Complete arrives on update 60 and the handler plays "loop" inside that call. Its Start must come
// on update 61, not within the update that is still ending the old movement.
TEST_F(ArmatureAnimationTest, CompleteHandlerStartsTheNextMovementOnTheFollowingFrame) {
    loadClock();
    Armature* clock = addArmature("clock");
    ArmatureAnimation* animation = clock->getAnimation();
    animation->setFrameEventCallFunc(nullptr);
    animation->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
        events_.push_back(std::to_string(update_) + ":" + id);
        if (type == MovementEventType::Complete) animation->play("loop");
    });
    play(clock, "once");
    step(61);
    EXPECT_EQ(events_, (Events{"1:once", "60:once", "61:loop"}));
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ArmatureAnimationTest, StoppedOrCleanedUpArmatureSendsNothingMore) {
    loadClock();
    Armature* clock = addArmature("clock");
    play(clock, "loop");
    step(5);
    // stop marks the animation complete without sending Complete, so code that waits for that
    // event hears nothing.
    clock->getAnimation()->stop();
    EXPECT_TRUE(clock->getAnimation()->isComplete());
    step(30);
    EXPECT_EQ(events_, (Events{"1:Start:loop", "1:hand.tick@0/0"}));

    // Taken out without cleanup and put back, it carries on where it was.
    play(clock, "once");
    step(10);
    // The scene holds the only reference, so without this retain the removal would free the
    // armature. The release comes after addChild, once the scene owns it again.
    clock->retain();
    clock->removeFromParentAndCleanup(false);
    step(30);
    scene_->addChild(clock);
    clock->release();
    // The 30 updates outside the scene count in update_ but do not move the animation: 10 before
    // and 14 after make the 24 that reach frame 12, hence update 54.
    step(14);
    EXPECT_EQ(events_.back(), "54:hand.hit@12/12");
}

} // namespace
} // namespace armaturetest
