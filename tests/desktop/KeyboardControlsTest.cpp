/*
 * Follows a key press from SDL to the call the game receives. A table checks the plain mapping
 * from key and modifiers to an action, then KeyboardControls is driven directly with a recorder
 * behind it, and at the end real SDL events go through SdlEventTranslator, which owns such a
 * KeyboardControls. Most actions are sent at the key press, but turning depends on which keys are
 * held and only moves the aim when advance is given time.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "RecordingGameInput.h"
#include "desktop/KeyboardControls.h"
#include "desktop/SdlEventTranslator.h"

using desktop::KeyAction;
using desktop::KeyboardControls;
using Calls = std::vector<std::string>;

namespace {

struct KeyCase {
    // Also becomes the last part of the test's name, so it has to be unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    KeyAction action;

    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, MapsTheKey) {
    EXPECT_EQ(KeyboardControls::actionFor(GetParam().key, GetParam().modifiers), GetParam().action);
}

// Modifiers decide some rows. Alt turns either Enter key from Fire into the fullscreen switch,
// Shift, Caps Lock and Num Lock change nothing, and Ctrl, Super or Alt with another key yields
// None, which leaves shortcuts such as Alt+Tab to the system.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(KeyCase{"F11", SDLK_F11, KMOD_NONE, KeyAction::ToggleFullscreen},
                      KeyCase{"AltEnter", SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen},
                      KeyCase{"RightAltKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, KeyAction::ToggleFullscreen},
                      KeyCase{"Left", SDLK_LEFT, KMOD_NONE, KeyAction::TurnLeft},
                      KeyCase{"A", SDLK_a, KMOD_NONE, KeyAction::TurnLeft},
                      KeyCase{"ShiftA", SDLK_a, KMOD_LSHIFT, KeyAction::TurnLeft},
                      KeyCase{"Right", SDLK_RIGHT, KMOD_NONE, KeyAction::TurnRight},
                      KeyCase{"D", SDLK_d, KMOD_NUM, KeyAction::TurnRight},
                      KeyCase{"Space", SDLK_SPACE, KMOD_NONE, KeyAction::Fire},
                      KeyCase{"Enter", SDLK_RETURN, KMOD_NONE, KeyAction::Fire},
                      KeyCase{"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, KeyAction::Fire},
                      KeyCase{"Tab", SDLK_TAB, KMOD_NONE, KeyAction::Swap},
                      KeyCase{"P", SDLK_p, KMOD_CAPS, KeyAction::Pause},
                      KeyCase{"Escape", SDLK_ESCAPE, KMOD_NONE, KeyAction::Back},
                      KeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, KeyAction::Back},
                      KeyCase{"F1", SDLK_F1, KMOD_NONE, KeyAction::Menu},
                      KeyCase{"AltTab", SDLK_TAB, KMOD_LALT, KeyAction::None},
                      KeyCase{"CtrlA", SDLK_a, KMOD_LCTRL, KeyAction::None},
                      KeyCase{"SuperP", SDLK_p, KMOD_LGUI, KeyAction::None},
                      KeyCase{"Up", SDLK_UP, KMOD_NONE, KeyAction::None},
                      KeyCase{"Q", SDLK_q, KMOD_NONE, KeyAction::None}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Builds a zeroed key event with just the fields set here. A repeat other than 0 marks the presses
// SDL generates while a key is held down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

} // namespace

TEST(KeyboardControls, GameKeysReachTheGameAsTheirKeys) {
    RecordingGameInput input;
    KeyboardControls keys(input);
    // Six keys go down but only five calls are expected, since F11 sends the game nothing.
    for (SDL_Keycode sym : {SDLK_SPACE, SDLK_TAB, SDLK_p, SDLK_ESCAPE, SDLK_F1, SDLK_F11}) keys.keyDown(sym, KMOD_NONE);
    // Fire, swap, pause, back, menu; fullscreen is the window's own.
    EXPECT_EQ(input.calls, (Calls{"key 2", "key 3", "key 4", "key 0", "key 1"}));
}

TEST(KeyboardControls, HeldTurnKeysMoveTheAimAtSixtyDegreesASecondUpToTheLimit) {
    RecordingGameInput input;
    KeyboardControls keys(input);
    // Time passing without a held key must not even repeat the current aim.
    keys.advance(0.5f);
    EXPECT_TRUE(input.calls.empty()) << "no key held, no aim";

    keys.keyDown(SDLK_LEFT, KMOD_NONE);
    keys.advance(0.25f);
    keys.advance(0.25f);
    // At 60 degrees a second each quarter second adds 15, and left is negative.
    EXPECT_EQ(input.calls, (Calls{"aim -15", "aim -30"}));

    // Both directions held: the aim stays.
    keys.keyDown(SDLK_d, KMOD_NONE);
    keys.advance(1.f);
    EXPECT_FLOAT_EQ(keys.aimDegrees(), -30.f);

    // With left released only D still turns. Two seconds would add 120 to -30 and reach 90, so the
    // aim is stopped at the limit of 75.
    keys.keyUp(SDLK_LEFT);
    keys.advance(2.f);
    EXPECT_FLOAT_EQ(keys.aimDegrees(), 75.f);
    input.calls.clear();
    keys.advance(1.f);
    EXPECT_TRUE(input.calls.empty()) << "at the limit nothing changes";

    // Letting go leaves the aim where it is; it does not swing back to the middle.
    keys.keyUp(SDLK_d);
    keys.advance(1.f);
    EXPECT_FLOAT_EQ(keys.aimDegrees(), 75.f);
}

TEST(KeyboardControls, TheWindowTurnsKeysIntoActionsAndForgetsHeldKeysWhenFocusGoes) {
    RecordingGameInput input;
    desktop::SdlEventTranslator translator(input, 360, 640);
    translator.handle(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    // Taking the request also clears it, so one press switches the window once and the second call
    // is false.
    EXPECT_TRUE(translator.takeFullscreenRequest());
    EXPECT_FALSE(translator.takeFullscreenRequest());
    translator.handle(key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1));
    EXPECT_FALSE(translator.takeFullscreenRequest()) << "a key repeat is no new press";

    translator.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    // Half a second at 60 degrees a second gives the "aim 30" expected below. The release that
    // follows means the next half second adds no call.
    translator.keyboard().advance(0.5f);
    translator.handle(key(SDL_KEYUP, SDLK_RIGHT));
    translator.keyboard().advance(0.5f);
    // A goes down and its release never arrives, as happens when the window loses the keyboard.
    // The focus event must drop the held key, or the following half second would turn the aim.
    translator.handle(key(SDL_KEYDOWN, SDLK_a));
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    translator.handle(focusLost);
    translator.keyboard().advance(0.5f);
    translator.handle(key(SDL_KEYDOWN, SDLK_SPACE));
    // Losing focus is itself passed on as "app 0", the background event, and Space afterwards
    // still fires, so keys work again without further steps.
    EXPECT_EQ(input.calls, (Calls{"aim 30", "app 0", "key 2"}));
}
