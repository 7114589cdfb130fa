/*
 * Exercises delivery of named posts to observers: their order, ignored registrations, changes made
 * while a post is running, the lifetime of the posted object and the recorded history. The centre
 * is a process-wide singleton, so the fixture empties it before and after each test. Observers are
 * identified by a target address and a message name; the addresses of the fixture's int members
 * serve as targets. Callbacks append short names to calls_, and the tests compare that list with
 * the expected order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"

using namespace engine;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { center().reset(); }
    void TearDown() override {
        center().reset();
        // The history test leaves the limit at 3 and recording off, so both settings are put back
        // here for the tests that follow.
        center().setHistoryLimit(10000);
        center().setHistoryEnabled(true);
    }
    static NotificationCenter& center() { return NotificationCenter::getInstance(); }

    // Distinct addresses to stand for screens.
    int a_ = 0, b_ = 0, c_ = 0, d_ = 0;
    // Filled by callbacks that hold references into this fixture; the reset in TearDown drops them
    // before the fixture is destroyed.
    std::vector<std::string> calls_;
};

TEST_F(NotificationCenterTest, ObserversRunInTheOrderAddedWithTheObject) {
    Ref* object = new Ref();
    std::vector<Ref*> received;
    center().addObserver(&b_, [&](Ref* o) { calls_.push_back("b"); received.push_back(o); }, "coins_msg");
    center().addObserver(&a_, [&](Ref* o) { calls_.push_back("a"); received.push_back(o); }, "coins_msg");
    center().addObserver(&c_, [&](Ref*) { calls_.push_back("c-other"); }, "other_msg");
    center().addObserver(&c_, [&](Ref* o) { calls_.push_back("c"); received.push_back(o); }, "coins_msg");
    EXPECT_EQ(center().observerCount("coins_msg"), 3u);

    center().postNotification("coins_msg", object);
    EXPECT_EQ(calls_, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(received, (std::vector<Ref*>{object, object, object}));

    calls_.clear();
    center().removeObserver(&a_, "coins_msg");
    // c_ is registered under two names, and both must go: neither "c" nor "c-other" may appear
    // after this.
    center().removeAllObservers(&c_);
    center().postNotification("coins_msg");
    center().postNotification("other_msg");
    center().postNotification("nobody_listens_msg");
    EXPECT_EQ(calls_, (std::vector<std::string>{"b"}));
    EXPECT_EQ(center().observerCount("other_msg"), 0u);
    // Balances the reference that new gave the test; posting the object did not use it up.
    object->release();
}

// The null target, the null callback and the second registration of a_ for "m" account for the
// three warnings. Removing the unknown b_ logs nothing, and the first callback of a_ stays in
// place.
TEST_F(NotificationCenterTest, BadOrRepeatedObserversAreIgnored) {
    std::vector<std::string> logged;
    Log::setSink([&](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Warning) logged.push_back(text);
    });
    center().addObserver(nullptr, [&](Ref*) { calls_.push_back("null target"); }, "m");
    center().addObserver(&a_, nullptr, "m");
    center().addObserver(&a_, [&](Ref*) { calls_.push_back("first"); }, "m");
    center().addObserver(&a_, [&](Ref*) { calls_.push_back("second"); }, "m");
    center().removeObserver(&b_, "m"); // never added: nothing happens
    center().postNotification("m");
    // The sink refers to the local vector, so it must be removed before this function returns.
    Log::setSink(nullptr);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first"}));
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
    // a adds d (waits for the next post) and removes c (not called any more);
    // b removes itself and then still uses what its callback holds.
    auto held = std::make_shared<std::string>("still alive");
    center().addObserver(&a_, [&](Ref*) {
        calls_.push_back("a");
        // In the second post this runs again while d_ is already registered. The repeat is
        // ignored, so "d" appears once.
        center().addObserver(&d_, [&](Ref*) { calls_.push_back("d"); }, "m");
        center().removeObserver(&c_, "m");
    }, "m");
    center().addObserver(&b_, [this, held](Ref*) {
        center().removeObserver(&b_, "m");
        calls_.push_back("b " + *held);
    }, "m");
    center().addObserver(&c_, [&](Ref*) { calls_.push_back("c"); }, "m");
    // Leaves the callback as the only owner of the string. If removing b_ destroyed the running
    // callback, *held would be gone when it is read.
    held.reset();

    center().postNotification("m");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b still alive"}));
    calls_.clear();
    center().postNotification("m");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "d"}));
}

TEST_F(NotificationCenterTest, ObserverMayDropEveryoneAndPostAgain) {
    center().addObserver(&a_, [&](Ref*) {
        calls_.push_back("a");
        // The nested post finishes before this callback goes on, so "b-inner" is recorded before
        // b_ is removed. The outer "b" is then skipped.
        center().postNotification("inner");
        center().removeAllObservers(&b_);
        center().reset();
    }, "outer");
    center().addObserver(&b_, [&](Ref*) { calls_.push_back("b"); }, "outer");
    center().addObserver(&b_, [&](Ref*) { calls_.push_back("b-inner"); }, "inner");
    center().postNotification("outer");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b-inner"}));
    EXPECT_EQ(center().observerCount("outer"), 0u);
}

TEST_F(NotificationCenterTest, PostedObjectOutlivesAnObserverDroppingIt) {
    const long liveBefore = Ref::liveObjectCount();
    Ref* object = new Ref();
    unsigned int countSeenLater = 0;
    // Gives up the test's only reference. The post has to hold one of its own, or the next
    // observer would receive a deleted object.
    center().addObserver(&a_, [](Ref* o) { o->release(); }, "m");
    center().addObserver(&b_, [&](Ref* o) { countSeenLater = o->getReferenceCount(); }, "m");
    center().postNotification("m", object);
    // The one reference left is the post's own; once the post returns, the live count is back at
    // its start.
    EXPECT_EQ(countSeenLater, 1u);
    EXPECT_EQ(Ref::liveObjectCount(), liveBefore);
}

TEST_F(NotificationCenterTest, HistoryKeepsTheLastPostsWithTheirTime) {
    Director& director = Director::getInstance();
    director.setClock(std::make_unique<SimulatedClock>(100.0));
    center().setHistoryLimit(3);
    for (const char* name : {"one", "two", "three", "four"}) {
        center().postNotification(name);
        // The posts happen at 100.0, 100.5, 101.0 and 101.5. With room for three, "one" drops out
        // and history[0] is "two" at 100.5.
        director.getClock().advance(0.5);
    }
    // Replaces the clock before the ASSERT below, which would leave the function early on failure.
    director.setClock(std::make_unique<SimulatedClock>());

    const auto& history = center().history();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].name, "two");
    EXPECT_DOUBLE_EQ(history[0].time, 100.5);
    EXPECT_EQ(history[2].name, "four");
    EXPECT_DOUBLE_EQ(history[2].time, 101.5);

    center().clearHistory();
    center().setHistoryEnabled(false);
    center().postNotification("five");
    EXPECT_TRUE(center().history().empty());
}

} // namespace
