/*
 * Checks the timing and order of actions built from other actions: sequences, spawns, repeats,
 * reverses and clones. Callbacks record the frame in which they fire, and the tests compare that
 * record, or the node's state at chosen frames, with values worked out by hand. An action started
 * before frame 1 shows time 0 in that frame, so one lasting d seconds ends in frame 1 + 60 d.
 * Inside a composite, a part begins at the moment the one before it ended, without a time 0 frame
 * of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestScene.h"

using namespace engine;

namespace {

class CompositeActionTest : public engine::testing::ActionTestScene {
protected:
    // A callback that writes "frame:label" into the journal.
    CallFunc* note(const std::string& label) {
        // The label is copied because the callback fires long after note() has returned. The frame
        // number is read through this at that moment, so it tells when the callback ran, not when
        // it was made.
        return CallFunc::create([this, label] { journal.push_back(std::to_string(frame) + ":" + label); });
    }
    std::vector<std::string> journal;
};

constexpr int kSlotTag = 999999;

} // namespace

// The launcher's picture: move to the slot, report, settle its scale,
// report, and stay busy (tagged) for a short delay.
TEST_F(CompositeActionTest, SequenceRunsStepsInOrderAtTheirFrames) {
    Node* picture = addNode();
    // Starts away from 1 so that the later ScaleTo has something to change.
    picture->setScale(0.8f);
    const Vec2 slot(360.f, 180.f);
    std::vector<std::string> seen;
    Sequence* sequence = Sequence::create(
        MoveTo::create(0.2f, slot), CallFuncN::create([&](Node* n) {
            // The comparison is exact and prints as 1 or 0: the move must land on the slot itself,
            // not merely near it.
            seen.push_back(std::to_string(frame) + " at slot " + std::to_string(n->getPosition() == slot));
        }),
        ScaleTo::create(0.3f, 1.f), CallFuncN::create([&](Node* n) {
            seen.push_back(std::to_string(frame) + " scale " + std::to_string(n->getScale()));
        }),
        DelayTime::create(0.2f));
    sequence->setTag(kSlotTag);
    picture->runAction(sequence);

    // 0.2 s ends in frame 13, 0.5 s in frame 31, 0.7 s in frame 43.
    runUntilFrame(42);
    EXPECT_EQ(seen, (std::vector<std::string>{"13 at slot 1", "31 scale " + std::to_string(1.f)}));
    // The closing delay keeps the sequence, and so its tag, alive through frame 42. The tag is
    // gone one frame later.
    EXPECT_EQ(picture->getActionByTag(kSlotTag), sequence);
    runFrames(1);
    EXPECT_EQ(picture->getActionByTag(kSlotTag), nullptr);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, InstantsRunInOrderWhenTheirTimeComes) {
    Node* node = addNode();
    // The whole sequence lasts 0: every callback still runs, in order, nested ones included.
    node->runAction(Sequence::create(note("a"), Sequence::create({note("b"), Hide::create(), note("c")}), note("d")));
    // Instants between two moves run in the frame the first move ends.
    Node* other = addNode();
    other->runAction(Sequence::create(MoveBy::create(0.1f, {10.f, 0.f}), note("e"), note("f"),
                                      MoveBy::create(0.1f, {10.f, 0.f}), note("g")));
    // The first move ends in frame 7 and the second follows directly, ending in frame 13.
    runFrames(13);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:a", "1:b", "1:c", "1:d", "7:e", "7:f", "13:g"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(other->getPositionX(), 20.f);
}

TEST_F(CompositeActionTest, ActionListedTwiceRunsTwice) {
    Node* node = addNode();
    CallFunc* once = note("x");
    // The same object stands in two places, so finishing its first turn must not use it up for the
    // second.
    node->runAction(Sequence::create({once, DelayTime::create(0.1f), once}));
    runFrames(8);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:x", "7:x"}));
}

TEST_F(CompositeActionTest, SpawnRunsSideBySideAndHoldsShorterActions) {
    Node* node = addNode();
    Spawn* spawn = Spawn::create(MoveTo::create(1.f, {100.f, 0.f}), FadeOut::create(0.5f), note("start"));
    // The longest member sets the duration: 1 s from the move, against 0.5 s for the fade and 0
    // for the callback.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    node->runAction(Sequence::create(spawn, note("end")));
    // Frame 31 is 0.5 s: the move is half done and the fade has just ended.
    runFrames(31);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    runFrames(29);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:start"}));
    // The finished fade holds its end value while the move goes on.
    EXPECT_EQ(node->getOpacity(), 0);
    runFrames(1);
    EXPECT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(journal.back(), "61:end");
}

TEST_F(CompositeActionTest, RepeatRunsBackToBackFromWhereEachRunEnded) {
    Node* node = addNode();
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, {10.f, 0.f}), note("lap")), 3));
    // Frame 16 is 0.25 s, or two and a half laps of 0.1 s, which puts the node at 25. Each lap
    // moves on from where the last one ended.
    runUntilFrame(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"7:lap", "13:lap"}));
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3f);
    runUntilFrame(19);
    EXPECT_EQ(journal.back(), "19:lap");
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Turning forever through 90, 180, 270 and 360 degrees, half a second each.
TEST_F(CompositeActionTest, RepeatForeverOfAbsoluteTurnsKeepsTimeAndNeverEnds) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 90.f), RotateTo::create(0.5f, 180.f),
                                                           RotateTo::create(0.5f, 270.f),
                                                           RotateTo::create(0.5f, 360.f))));
    struct Probe {
        int frame;
        float rotation;
    };
    // Frame 1 + 60 t shows time t; every quarter is the same clockwise step
    // (a new lap may name 360 degrees 0).
    const Probe probes[] = {{16, 45.f},  {31, 90.f},  {61, 180.f}, {91, 270.f},  {121, 360.f},
                            {136, 45.f}, {151, 90.f}, {601, 360.f}, {616, 45.f}, {631, 90.f}};
    // A lap takes 2 s, so frame 601, at 10 s, closes the fifth lap. Time lost at each restart
    // would add up and show in these late probes.
    for (const Probe& probe : probes) {
        runUntilFrame(probe.frame);
        EXPECT_NEAR(engine::testing::orientationGap(node->getRotation(), probe.rotation), 0.f, 1e-2f)
            << "frame " << probe.frame;
        // The angle itself has to stay within one turn, which the gap check above cannot tell
        // because it ignores whole turns.
        EXPECT_GE(node->getRotation(), 0.f);
        EXPECT_LE(node->getRotation(), 360.f);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, {10.f, 0.f})));
    // Frames of 0.07 s end each 0.1 s run part-way through a frame.
    for (int i = 0; i < 11; ++i) Director::getInstance().mainLoop(0.07f);
    // The first of the eleven frames is time 0, so 0.7 s have passed: seven runs of 10 each.
    // Dropping the leftover at the end of a run would leave the node short of 70.
    EXPECT_NEAR(node->getPositionX(), 70.f, 1e-3f);
}

TEST_F(CompositeActionTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    // With no duration to use up, the repeat has to stop after one run per frame, or the frame
    // would never end.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    runFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeActionTest, ReverseUndoesAMotion) {
    Node* node = addNode();
    node->setPosition(10.f, 20.f);
    node->setScale(1.5f);
    Sequence* there = Sequence::create(
        Spawn::create(MoveBy::create(0.5f, {100.f, 50.f}), RotateBy::create(0.25f, 90.f)),
        EaseIn::create(ScaleBy::create(0.25f, 2.f, 4.f), 2.f),
        BezierBy::create(0.5f, {{0.f, 100.f}, {50.f, 100.f}, {80.f, -30.f}}), DelayTime::create(0.1f));
    Sequence* back = there->reverse();
    // A null result means that some part cannot be reversed, so this is checked before the pointer
    // is used.
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), there->getDuration());
    node->runAction(Sequence::create(there, back));
    // One way takes 0.5 + 0.25 + 0.5 + 0.1 = 1.35 s, and both ways 2.7 s, which ends in frame 163.
    // The rest is margin.
    runFrames(200);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 20.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-3f);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5f);
    // Absolute actions have no reverse, and neither has a sequence holding one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, {1.f, 0.f}), MoveTo::create(1.f, {}))->reverse(), nullptr);
}

TEST_F(CompositeActionTest, CloneRunsIndependentlyOnAnotherNode) {
    Node* first = addNode();
    Node* second = addNode();
    // A different start shows that the clone moves relative to its own node.
    second->setPosition(100.f, 0.f);
    Sequence* original = Sequence::create(MoveBy::create(0.1f, {10.f, 0.f}), note("done"));
    first->runAction(original);
    runFrames(3);
    // Cloned while the original is part-way through. The copy must start from the beginning: its
    // first step is in frame 4, so it ends in frame 10, three frames after the original.
    second->runAction(original->clone());
    runFrames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"7:done", "10:done"}));
    EXPECT_EQ(first->getPositionX(), 10.f);
    EXPECT_EQ(second->getPositionX(), 110.f);
}
