/*
 * Checks which actions step, on which node and in which frame, when they are tagged, stopped,
 * paused, reused or removed, also from callbacks that fire in the middle of a frame. The fixture
 * advances the scene by hand at 1/60 s, so the expected values are exact frame counts. The first
 * step of an action counts as time 0, which is why a 0.1 s action needs seven frames and not six.
 * Two tests also compare the number of live objects before and after, to show that nothing is kept
 * too long.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestScene.h"

using namespace engine;

namespace {

class ActionManagerTest : public engine::testing::ActionTestScene {
protected:
    // Counts its own steps; a step after removal is the fault these tests hunt.
    RepeatForever* ticker(int* steps) {
        // The sequence has no duration, so the endless repeat runs it once per frame and the
        // counter equals the frames stepped. Only the pointer is captured: the counter must
        // outlive the last frame run.
        return RepeatForever::create(Sequence::create(CallFunc::create([steps] { ++*steps; })));
    }
};

} // namespace

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstMatch) {
    Node* node = addNode();
    Action* slow = node->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    slow->setTag(7);
    Action* fast = node->runAction(FadeOut::create(1.f));
    fast->setTag(7);
    Action* other = node->runAction(RotateBy::create(1.f, 90.f));
    other->setTag(8);
    node->runAction(DelayTime::create(1.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(node->getActionByTag(7), slow);
    EXPECT_EQ(node->getActionByTag(-1), nullptr);
    EXPECT_EQ(addNode()->getActionByTag(7), nullptr);

    // One call stops one action: the second action with tag 7 keeps running and is the next one
    // found.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), fast);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Frame 1 is time 0, so 31 frames make 0.5 s, and the surviving turn has covered half of its
    // 90 degrees.
    runFrames(31);
    EXPECT_EQ(node->getPositionX(), 0.f) << "a stopped move must not step";
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getRotation(), 45.f, 1e-3f);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
}

TEST_F(ActionManagerTest, FinishedAndStoppedActionsAreReleasedWithTheirNodes) {
    // Objects left in the pool by earlier code would be freed during the test and lower the count,
    // so they go before it is taken.
    AutoreleasePool::getInstance().clear();
    const long before = Ref::liveObjectCount();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(MoveBy::create(0.1f, {1.f, 0.f}), CallFunc::create([] {})));
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 10.f)));
    // The 0.1 s sequence ends in frame 7, so only the endless turn is left by frame 10.
    runFrames(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->removeFromParent();
    runFrames(1);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(ActionManagerTest, CallbackRemovingItsOwnNodeEndsTheSequence) {
    AutoreleasePool::getInstance().clear();
    const long before = Ref::liveObjectCount();
    bool ranAfterRemoval = false;
    Node* node = Node::create();
    scene->addChild(node);
    // The callback removes the node while its own sequence is being stepped. The next callback is
    // due in that same frame and still must not run.
    node->runAction(Sequence::create(MoveBy::create(0.1f, {5.f, 0.f}),
                                     CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                     CallFunc::create([&] { ranAfterRemoval = true; }),
                                     MoveBy::create(0.1f, {5.f, 0.f})));
    // A second node removed by RemoveSelf in the same frame.
    Node* fading = Node::create();
    scene->addChild(fading);
    fading->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(),
                                       CallFunc::create([&] { ranAfterRemoval = true; })));
    // Both 0.1 s actions end in frame 7, so both removals fall in one frame.
    runFrames(7);
    EXPECT_FALSE(ranAfterRemoval);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Ref::liveObjectCount(), before);
    runFrames(10);
    EXPECT_FALSE(ranAfterRemoval);
}

TEST_F(ActionManagerTest, CallbackCanStopItsNodeAndStartNewActions) {
    Node* node = addNode();
    int ticks = 0;
    bool ranAfterStop = false;
    Sequence* sequence = nullptr;
    // The callback captures the variable by reference and reads it only when it fires, by which
    // time the assignment is done.
    sequence = Sequence::create(
        DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
            self->stopAllActions();
            self->runAction(MoveTo::create(0.1f, {60.f, 0.f}));
            self->runAction(ticker(&ticks));
            // The action being stepped cannot be restarted.
            self->runAction(sequence);
        }),
        CallFunc::create([&] { ranAfterStop = true; }));
    node->runAction(sequence);
    runFrames(7);
    EXPECT_FALSE(ranAfterStop);
    EXPECT_EQ(ticks, 0) << "actions added during the frame start in the next one";
    // The new move and the ticker. The attempt to restart the sequence added nothing and left a
    // warning.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_TRUE(logged("already running"));
    // First stepped (at time 0) in frame 8, the 0.1 s move ends in frame 14.
    runUntilFrame(13);
    EXPECT_NE(node->getPosition(), Vec2(60.f, 0.f));
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(60.f, 0.f));
    // One tick for each of the frames 8 to 14.
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ActionRemovedByAnEarlierOneInTheSameFrameIsNotStepped) {
    Node* victim = addNode();
    Node* killer = addNode();
    int victimSteps = 0;
    int lateSteps = 0;
    // The killer was added first, so it is stepped first.
    killer->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                           victim->removeFromParent();
                                           killer->runAction(ticker(&lateSteps));
                                       })));
    victim->runAction(ticker(&victimSteps));
    // The 0.05 s delay ends in frame 4, so the victim has stepped in frames 1 to 3 only.
    runFrames(4);
    EXPECT_EQ(victimSteps, 3) << "the victim's step in the removal frame must not run";
    EXPECT_EQ(lateSteps, 0);
    runFrames(2);
    EXPECT_EQ(victimSteps, 3);
    EXPECT_EQ(lateSteps, 2);
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheirNodeIsNotRunning) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(0.1f, {30.f, 0.f}));
    runFrames(20);
    EXPECT_EQ(node->getPositionX(), 0.f);

    // Entering resumes them; the first step after that counts as time 0.
    scene->addChild(node);
    // Four frames are time 0 plus three steps, 0.05 s in all: half of the move, so 15 of 30.
    runFrames(4);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);

    // Removed without cleanup: paused, kept, and resumed on the way back in.
    node->retain();
    // The retain above keeps the node alive while it has no parent. It is released only once the
    // scene holds it again.
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(5);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);
    scene->addChild(node);
    node->release();
    // Resuming half-way adds no second time 0: three steps complete the remaining 0.05 s.
    runFrames(3);
    EXPECT_EQ(node->getPositionX(), 30.f);

    // An explicit pause stands still just the same.
    node->runAction(MoveBy::create(0.1f, {30.f, 0.f}));
    node->pauseSchedulerAndActions();
    runFrames(10);
    EXPECT_EQ(node->getPositionX(), 30.f);
    node->resumeSchedulerAndActions();
    // The pause came before the first step, so all seven frames are still needed.
    runFrames(7);
    EXPECT_EQ(node->getPositionX(), 60.f);
}

TEST_F(ActionManagerTest, OneActionRunsOnOneNodeAtATime) {
    Node* first = addNode();
    Node* second = addNode();
    MoveBy* move = MoveBy::create(0.1f, {10.f, 0.f});
    // Kept past its first run, as a prepared action would be.
    move->retain();
    first->runAction(move);
    // Refused while the first node still runs the action, so the second node gets nothing.
    second->runAction(move);
    EXPECT_TRUE(logged("already running"));
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    runFrames(7);
    EXPECT_EQ(first->getPositionX(), 10.f);
    // Once finished, it may run again.
    second->runAction(move);
    runFrames(7);
    EXPECT_EQ(second->getPositionX(), 10.f);
    move->release();
}
