/*
 * Registers recording delegates with a keypad dispatcher and compares the calls they log, in
 * order, in one shared list. A recorder writes its entry before running its hook, so a hook can
 * add or remove delegates in the middle of a dispatch while the list still shows who was reached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

class KeyRecorder : public KeypadDelegate {
public:
    KeyRecorder(Events& events, std::string name) : events_(events), name_(std::move(name)) {}
    std::function<void()> hook;
    void keyBackClicked() override { record("back"); }
    void keyMenuClicked() override { record("menu"); }

private:
    void record(const char* key) {
        events_.push_back(name_ + ":" + key);
        if (hook) hook();
    }
    Events& events_;
    std::string name_;
};

} // namespace

TEST(KeypadDispatcherTest, KeysReachEveryDelegateInRegistrationOrder) {
    Events events;
    KeypadDispatcher dispatcher;
    KeyRecorder a(events, "a"), b(events, "b");
    dispatcher.addDelegate(&a);
    dispatcher.addDelegate(&b);
    // Adding a twice neither doubles its calls nor moves it behind b.
    dispatcher.addDelegate(&a);
    dispatcher.dispatch(KeypadKey::Back);
    dispatcher.dispatch(KeypadKey::Menu);
    EXPECT_EQ(events, (Events{"a:back", "b:back", "a:menu", "b:menu"}));

    // One removal is enough, although a was added twice.
    dispatcher.removeDelegate(&a);
    dispatcher.dispatch(KeypadKey::Back);
    EXPECT_EQ(events.back(), "b:back");
    EXPECT_EQ(events.size(), 5u);
}

TEST(KeypadDispatcherTest, ChangesDuringDispatchApplyAtOnceForRemovalsAndNextKeyForAdditions) {
    Events events;
    KeypadDispatcher dispatcher;
    KeyRecorder first(events, "first"), second(events, "second"), third(events, "third"), late(events, "late");
    dispatcher.addDelegate(&first);
    dispatcher.addDelegate(&second);
    dispatcher.addDelegate(&third);
    // first closes its dialog (second) and opens another (late); third
    // removes itself.
    first.hook = [&] {
        dispatcher.removeDelegate(&second);
        dispatcher.addDelegate(&late);
    };
    third.hook = [&] { dispatcher.removeDelegate(&third); };
    dispatcher.dispatch(KeypadKey::Back);
    // second was registered when the key arrived but is removed before its turn, so it is skipped;
    // late has to wait for the next key.
    EXPECT_EQ(events, (Events{"first:back", "third:back"}));

    // Without this the next key would run the removal and the addition again.
    first.hook = nullptr;
    dispatcher.dispatch(KeypadKey::Back);
    EXPECT_EQ(events, (Events{"first:back", "third:back", "first:back", "late:back"}));
}
