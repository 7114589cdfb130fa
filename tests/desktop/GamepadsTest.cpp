/*
 * Drives a Gamepads with SDL virtual controllers and records the button and axis calls it sends to
 * its sink as short strings. A change to a pad travels in three steps: the virtual state is set,
 * SDL_JoystickUpdate() turns it into events, and pump() lets Gamepads handle them. The tests
 * settle which pad drives: the first one plugged in, the next when that one goes, or the script's
 * pad, which takes over from the machine's own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/Gamepads.h"

using desktop::Gamepads;
using Calls = std::vector<std::string>;

namespace {

// Pads plugged in and out while a Gamepads watches: each "plugged" pad is
// a virtual controller of the test's own, pressed through SDL as a real
// pad's driver would press it.
class GamepadsTest : public ::testing::Test {
protected:
    // The pads go while Gamepads still lives, as unplug() pumps it. It is then dropped by hand
    // because `calls`, which its sinks write to, is declared after it and would otherwise be
    // destroyed first.
    void TearDown() override {
        for (size_t i = plugged.size(); i > 0; --i) unplug(i - 1);
        pads.reset();
    }

    void watch(bool scriptOnly) {
        pads = std::make_unique<Gamepads>(
            Gamepads::Sink{[this](int button, bool down) { calls.push_back(std::to_string(button) + (down ? " down" : " up")); },
                           [this](int axis, float value) {
                               char line[32];
                               std::snprintf(line, sizeof line, "axis %d %.2f", axis, value);
                               calls.emplace_back(line);
                           }},
            scriptOnly);
        ASSERT_TRUE(pads->start());
    }

    // Plugs a pad in; its index in `plugged`.
    size_t plug() {
        const int index = Gamepads::attachVirtualPad("Test pad");
        // The checks here are EXPECT because a fatal ASSERT needs a function returning void, and
        // this one returns an index.
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        plugged.push_back(joystick);
        pads->pump();
        return plugged.size() - 1;
    }

    // The slot is set to null rather than erased, so the indexes plug() handed out stay valid and
    // a second unplug, as in TearDown(), does nothing.
    void unplug(size_t which) {
        SDL_Joystick* joystick = plugged[which];
        if (!joystick) return;
        // The id has to be read while the joystick is open. It is what finds the pad again below,
        // since device indexes shift as pads come and go.
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        plugged[which] = nullptr;
        if (pads) pads->pump();
    }

    void press(size_t which, SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(plugged[which], button, SDL_PRESSED);
        // Without an update between the two states the release would overwrite the press, and SDL
        // would report neither.
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(plugged[which], button, SDL_RELEASED);
        SDL_JoystickUpdate();
        pads->pump();
    }

    std::unique_ptr<Gamepads> pads;
    std::vector<SDL_Joystick*> plugged;
    Calls calls;
};

} // namespace

// SDL's numbers: A 0, B 1, d-pad left 13, d-pad right 14; the left stick's x is axis 0.
TEST_F(GamepadsTest, TheFirstPadDrivesAndTheNextTakesOverWhenItGoes) {
    watch(false);
    EXPECT_EQ(pads->activePad(), -1);
    const size_t first = plug();
    const size_t second = plug();
    press(first, SDL_CONTROLLER_BUTTON_A);
    press(second, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(calls, (Calls{"0 down", "0 up"})) << "the second pad waits";

    calls.clear();
    // Pressed and not released, so that the pad still holds a button when it is unplugged.
    SDL_JoystickSetVirtualButton(plugged[first], SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    SDL_JoystickUpdate();
    pads->pump();
    unplug(first);
    // What the pad that went held is let go of (SDL lets go of its own
    // buttons too); then the second drives.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls.front(), "13 down");
    EXPECT_EQ(Calls(calls.end() - 4, calls.end()), (Calls{"13 up", "14 up", "axis 0 0.00", "axis 1 0.00"}));
    calls.clear();
    press(second, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(calls, (Calls{"1 down", "1 up"}));

    unplug(second);
    EXPECT_EQ(pads->activePad(), -1);
    const size_t third = plug();
    calls.clear();
    // Half of the full range to the left: -16384 / 32768 = -0.50.
    SDL_JoystickSetVirtualAxis(plugged[third], SDL_CONTROLLER_AXIS_LEFTX, -16384);
    SDL_JoystickUpdate();
    pads->pump();
    EXPECT_EQ(calls, (Calls{"axis 0 -0.50"})) << "a pad plugged in later drives when it is the only one";
}

TEST_F(GamepadsTest, TheScriptsPadDrivesAndAHeadlessRunHearsNoOtherPad) {
    watch(true);
    const size_t real = plug();
    press(real, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(calls.empty()) << "a headless run opens no pad of the machine's";
    EXPECT_EQ(pads->activePad(), -1);

    // The test does not pump after these: the script's input has reached the sink by the time the
    // calls are compared.
    ASSERT_TRUE(pads->pressScriptButton(SDL_CONTROLLER_BUTTON_START, true));
    ASSERT_TRUE(pads->pressScriptButton(SDL_CONTROLLER_BUTTON_START, false));
    ASSERT_TRUE(pads->moveScriptAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.f));
    EXPECT_EQ(calls, (Calls{"6 down", "6 up", "axis 0 1.00"}));
    EXPECT_NE(pads->activePad(), -1);
    // The MAX values lie one past the last valid button and axis, so both must be refused.
    EXPECT_FALSE(pads->pressScriptButton(SDL_CONTROLLER_BUTTON_MAX, true)) << "no such button";
    EXPECT_FALSE(pads->moveScriptAxis(SDL_CONTROLLER_AXIS_MAX, 0.f)) << "no such axis";
}

TEST_F(GamepadsTest, InAWindowTheScriptsPadDrivesWhilePadsOfTheMachineWait) {
    watch(false);
    const size_t real = plug();
    // The script's pad takes over at its first press. The plugged pad's d-pad turns and stick are
    // let go first, although nothing on it was held.
    ASSERT_TRUE(pads->pressScriptButton(SDL_CONTROLLER_BUTTON_X, true));
    ASSERT_TRUE(pads->pressScriptButton(SDL_CONTROLLER_BUTTON_X, false));
    press(real, SDL_CONTROLLER_BUTTON_A);
    // The plugged pad drove until the script's came: its turns are let go.
    EXPECT_EQ(calls, (Calls{"13 up", "14 up", "axis 0 0.00", "axis 1 0.00", "2 down", "2 up"}));
}
