/*
 * Checks who hears a key and who ends its journey, and how keys are turned into names and back.
 * Takers write what they hear into a list shared by the test, so its order is the order in which
 * the dispatcher asked them. dispatch() returns true when a delegate took the key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyNames.h"
#include "engine/input/KeyboardDispatcher.h"

using namespace engine;

namespace {

// Answers each key with a fixed yes or no, after running an optional hook that can change the
// dispatcher in the middle of a dispatch.
class Taker : public KeyboardDelegate {
public:
    Taker(std::vector<std::string>& heard, std::string name, bool takes)
        : heard_(heard), name_(std::move(name)), takes_(takes) {}
    std::function<void()> hook;
    bool keyPressed(KeyCode key, int modifiers) override {
        heard_.push_back(name_ + ":" + KeyNames::nameOf(key) + (modifiers & kModShift ? "+shift" : ""));
        // Runs a copy, so the hook can be replaced or cleared while it is running.
        if (std::function<void()> run = hook) run();
        return takes_;
    }

private:
    std::vector<std::string>& heard_;
    std::string name_;
    bool takes_;
};

} // namespace

TEST(KeyboardDispatcherTest, TheLatestDelegateIsAskedFirstAndOneThatTakesTheKeyEndsIt) {
    std::vector<std::string> heard;
    KeyboardDispatcher dispatcher;
    Taker first(heard, "first", true), second(heard, "second", false);
    dispatcher.addDelegate(&first);
    dispatcher.addDelegate(&second);
    dispatcher.addDelegate(&second);  // once only
    EXPECT_TRUE(dispatcher.dispatch(KeyCode::Tab, kModShift));
    EXPECT_EQ(heard, (std::vector<std::string>{"second:Tab+shift", "first:Tab+shift"}));

    heard.clear();
    dispatcher.removeDelegate(&first);
    EXPECT_FALSE(dispatcher.dispatch(KeyCode::Space, 0)) << "nobody took it";
    EXPECT_EQ(heard, (std::vector<std::string>{"second:Space"}));
}

// The delegate asked first removes the next one, which would have taken the key. It must not be
// called any more, so the key ends up untaken and dispatch() returns false.
TEST(KeyboardDispatcherTest, ADelegateMayRemoveAnotherWhileAKeyIsDispatched) {
    std::vector<std::string> heard;
    KeyboardDispatcher dispatcher;
    Taker below(heard, "below", true), above(heard, "above", false);
    above.hook = [&] { dispatcher.removeDelegate(&below); };
    dispatcher.addDelegate(&below);
    dispatcher.addDelegate(&above);
    EXPECT_FALSE(dispatcher.dispatch(KeyCode::P, 0));
    EXPECT_EQ(heard, (std::vector<std::string>{"above:P"}));
}

TEST(KeyNamesTest, NamesAreSdlsAndReadBackInAnyCase) {
    const struct {
        KeyCode key;
        const char* name;
        const char* spelled;
    } cases[] = {
        {KeyCode::Left, "Left", "left"},     {KeyCode::Space, "Space", "SPACE"}, {KeyCode::A, "A", "a"},
        {KeyCode::Return, "Return", "return"}, {KeyCode::Escape, "Escape", "Escape"}, {KeyCode::Tab, "Tab", "tab"},
        {KeyCode::KeypadEnter, "Keypad Enter", "keypad enter"},
    };
    // Checks both directions: a key gives one exact spelling, while reading a name back ignores
    // case. Names that match nothing give Unknown.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyNames::nameOf(c.key), c.name);
        EXPECT_EQ(KeyNames::keyNamed(c.spelled), c.key) << c.spelled;
    }
    EXPECT_EQ(KeyNames::keyNamed("no such key"), KeyCode::Unknown);
    EXPECT_EQ(KeyNames::keyNamed(""), KeyCode::Unknown);
    EXPECT_EQ(KeyNames::nameOf(KeyCode::Unknown), "");
}
