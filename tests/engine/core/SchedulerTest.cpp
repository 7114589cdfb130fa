/*
 * Drives the scheduler through the director's main loop at a fixed 1/60 s step and checks which
 * callbacks run, in which order and on which frame. Recorder nodes append their label to a log
 * shared by the test, so the log shows the running order directly. Changes made from inside
 * callbacks get special attention, as the scheduler is then walking its own list.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

// Logs first and calls the hook second, so a hook that removes the node still leaves its entry.
// The log is not owned and must outlive the frames in which the node updates.
class UpdateRecorder : public Node {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> onUpdate;
    void update(float) override {
        if (log) log->push_back(label);
        if (onUpdate) onUpdate();
    }
};

struct SchedulerTest : ::testing::Test {
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        step();
    }
    void TearDown() override { Director::getInstance().reset(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(kDt);
    }
    // Adds the node to the scene but does not schedule it; the test picks when and with what
    // priority.
    UpdateRecorder* recorder(std::vector<std::string>& log, const std::string& label) {
        auto* n = createRef<UpdateRecorder>();
        n->log = &log;
        n->label = label;
        scene->addChild(n);
        return n;
    }
};

} // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<std::string> log;
    recorder(log, "b")->scheduleUpdateWithPriority(5);
    recorder(log, "a")->scheduleUpdateWithPriority(-5);
    recorder(log, "c")->scheduleUpdateWithPriority(5);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

// The running order is kept from frame to frame: every change to the list
// (a newcomer, a new priority, one added from inside an update, a removal)
// must still leave it by priority, then scheduling order.
TEST_F(SchedulerTest, TheOrderFollowsEveryChangeToTheList) {
    std::vector<std::string> log;
    // Clears the log first, so each result holds one frame's updates only.
    const auto frame = [&] {
        log.clear();
        step();
        return log;
    };
    UpdateRecorder* a = recorder(log, "a");
    UpdateRecorder* b = recorder(log, "b");
    UpdateRecorder* c = recorder(log, "c");
    UpdateRecorder* d = recorder(log, "d");
    a->scheduleUpdateWithPriority(1);
    b->scheduleUpdateWithPriority(0);
    EXPECT_EQ(frame(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"b", "a"}));

    // Scheduling a node that is already scheduled moves it: a still appears once, now ahead of b.
    a->scheduleUpdateWithPriority(-1);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b"}));

    c->scheduleUpdateWithPriority(-2);
    EXPECT_EQ(frame(), (std::vector<std::string>{"c", "a", "b"}));

    b->onUpdate = [&] {
        d->scheduleUpdateWithPriority(-3);
        // Comes last because it destroys the running lambda along with its captures.
        b->onUpdate = nullptr;
    };
    // Although -3 sorts before everything else, d waits for the next frame, where it leads.
    EXPECT_EQ(frame(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"d", "c", "a", "b"}));

    c->unscheduleUpdate();
    EXPECT_EQ(frame(), (std::vector<std::string>{"d", "a", "b"}));
    // Having been removed, c counts as a newcomer and lands behind b, which has the same priority
    // 0.
    c->scheduleUpdateWithPriority(0);
    EXPECT_EQ(frame(), (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(SchedulerTest, TimersRespectDelayIntervalAndRepeat) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<unsigned long> frames;
    // Every 0.1 s after a 0.2 s delay, three runs in all.
    n->schedule([&](float) { frames.push_back(Director::getInstance().getTotalFrames()); }, "tick", 0.1f, 2, 0.2f);
    step(60);
    ASSERT_EQ(frames.size(), 3u);
    const unsigned long first = frames[0];
    EXPECT_NEAR(static_cast<double>(first), 12.0, 1.0);
    EXPECT_NEAR(static_cast<double>(frames[1] - first), 6.0, 1.0);
    EXPECT_NEAR(static_cast<double>(frames[2] - frames[1]), 6.0, 1.0);
    EXPECT_FALSE(n->isScheduled("tick"));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Node* n = Node::create();
    scene->addChild(n);
    int runs = 0;
    n->scheduleOnce([&](float) { ++runs; }, 0.5f, "once");
    // 29 frames are about 0.483 s and 31 about 0.517 s, so the checks stay clear of frame 30,
    // where rounding decides.
    step(29);
    EXPECT_EQ(runs, 0);
    step(2);
    EXPECT_EQ(runs, 1);
    step(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, SchedulingAndUnschedulingFromInsideCallbacks) {
    std::vector<std::string> log;
    UpdateRecorder* a = recorder(log, "a");
    UpdateRecorder* b = recorder(log, "b");
    UpdateRecorder* late = recorder(log, "late");
    a->scheduleUpdate();
    b->scheduleUpdate();
    // a removes b before b's turn and adds a newcomer, which starts next frame.
    a->onUpdate = [&] {
        b->unscheduleUpdate();
        late->scheduleUpdate();
        a->onUpdate = nullptr;
    };
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late"}));

    // A timer that unschedules itself and schedules another key.
    int selfRuns = 0, otherRuns = 0;
    a->schedule(
        [&](float) {
            ++selfRuns;
            a->unschedule("self");
            a->schedule([&](float) { ++otherRuns; }, "other");
        },
        "self");
    // "self" runs in the first frame and adds "other", which starts a frame later and so runs in
    // the second and third.
    step(3);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherRuns, 2);
}

TEST_F(SchedulerTest, CallbacksPauseWhileNodeIsOffScreenAndStopOnCleanup) {
    Node* n = Node::create();
    // The test's own reference keeps the node alive during the frames it spends outside the scene.
    n->retain();
    int runs = 0;
    n->schedule([&](float) { ++runs; }, "tick");
    step(2);
    EXPECT_EQ(runs, 0); // not running yet
    scene->addChild(n);
    step(2);
    EXPECT_EQ(runs, 2);
    // Without cleanup the timer is only paused, and it picks up again once the node is back.
    n->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(runs, 2);
    scene->addChild(n);
    step(1);
    EXPECT_EQ(runs, 3);
    n->removeFromParent(); // with cleanup
    // Cleanup dropped the timer for good, so adding the node again does not revive it.
    scene->addChild(n);
    step(2);
    EXPECT_EQ(runs, 3);
    n->removeFromParent();
    n->release();
}

TEST_F(SchedulerTest, RemovingANodeFromItsOwnUpdateIsSafe) {
    std::vector<std::string> log;
    UpdateRecorder* a = recorder(log, "a");
    a->scheduleUpdate();
    a->onUpdate = [a] { a->removeFromParent(); };
    step(3);
    EXPECT_EQ(log.size(), 1u);
}
