/*
 * Feeds hand-made SDL events to the translator and compares the calls it makes on the game's
 * input, recorded as lines of text. A touch line reads "pixels", the phase (0 down, 1 move, 2 up,
 * 3 cancel), the touch id, then x and y; "app 0" is the move to the background and "app 1" the
 * return. The translator remembers things from event to event, such as a held button, the window
 * size and the focus, so the order of the events in a list is part of each test.
 */
#include <gtest/gtest.h>

#include "RecordingGameInput.h"
#include "desktop/SdlEventTranslator.h"

using desktop::SdlEventTranslator;
using Calls = std::vector<std::string>;

namespace {

// The last argument is the mouse's id; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made
// up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// SDL sets repeat to a value other than 0 on the further key-down events of a key held down.
SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// For a size change the two numbers are the new width and height in window points.
SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// One translator takes the whole list, so state carries over between its events, and each call
// starts afresh with a 360 x 640 window.
Calls translate(const std::vector<SDL_Event>& events) {
    RecordingGameInput input;
    SdlEventTranslator translator(input, 360, 640);
    for (const SDL_Event& event : events) translator.handle(event);
    return input.calls;
}

} // namespace

TEST(SdlEventTranslator, LeftMouseDragIsTouchZero) {
    // The motions before the press and after the release leave no line, since the mouse counts as
    // a touch only while its button is held.
    EXPECT_EQ(translate({mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(11, 22),
                         mouseButton(SDL_MOUSEBUTTONUP, 12, 24), mouseMotion(50, 50)}),
              (Calls{"pixels 0 0 10 20", "pixels 1 0 11 22", "pixels 2 0 12 24"}));
}

TEST(SdlEventTranslator, OtherButtonsAndTouchEmulatedMouseAreIgnored) {
    // The last event is a real left release, but its press came from a touch and was dropped, so
    // it has no touch to end.
    EXPECT_EQ(translate({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                         mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT),
                         mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                         mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT)}),
              Calls{});
}

TEST(SdlEventTranslator, FingersAreScaledToPixelsWithIdsAboveTheMouse) {
    // The mouse holds touch 0, so finger 0 becomes touch 1 and finger 1 touch 2. A position is
    // multiplied by the window's size: 0.5 * 360 = 180 and 0.25 * 640 = 160.
    EXPECT_EQ(translate({finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 0, 0.5f, 0.5f),
                         finger(SDL_FINGERDOWN, 1, 1.0f, 1.0f), finger(SDL_FINGERUP, 0, 0.0f, 0.0f)}),
              (Calls{"pixels 0 1 180 160", "pixels 1 1 180 320", "pixels 0 2 360 640", "pixels 2 1 0 0"}));
    // Whatever id SDL hands out, ours stays positive.
    for (SDL_FingerID id : {SDL_FingerID{-1}, SDL_FingerID{INT64_MAX}, SDL_FingerID{INT64_MIN}, SDL_FingerID{2147483646}}) {
        // Adding one to the id would not be enough for these: -1 would land on the mouse's 0, and
        // INT64_MAX would overflow.
        EXPECT_GE(SdlEventTranslator::touchIdForFinger(id), 1) << id;
    }
}

TEST(SdlEventTranslator, FingerPositionsFollowTheResizedWindow) {
    // The second event reports the size already known and makes no second resize. The finger is
    // then scaled by the new size, 0.5 * 720 = 360.
    EXPECT_EQ(translate({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280), windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280),
                         finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)}),
              (Calls{"resize 720 1280", "pixels 0 6 360 640"}));
}

// A high-DPI window of 360 x 640 points draws 720 x 1280 pixels: mouse
// points, fingers and a new size all reach the game in pixels.
TEST(SdlEventTranslator, AHighDpiWindowHandsTheGamePixels) {
    RecordingGameInput input;
    SdlEventTranslator translator(input, 360, 640, 720, 1280);
    for (const SDL_Event& event : {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(11, 22),
                                   mouseButton(SDL_MOUSEBUTTONUP, 12, 24), finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f),
                                   windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 800),
                                   finger(SDL_FINGERUP, 0, 0.5f, 0.25f), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)}) {
        translator.handle(event);
    }
    // The scale is 720 / 360 = 2, and it holds after the resize: 400 x 800 points become 800 x
    // 1600 pixels, so the finger lifts at 0.5 * 800 and 0.25 * 1600, both 400, and the mouse point
    // 100, 200 becomes 200, 400.
    EXPECT_EQ(input.calls, (Calls{"pixels 0 0 20 40", "pixels 1 0 22 44", "pixels 2 0 24 48", "pixels 0 1 360 320",
                                  "resize 800 1600", "pixels 2 1 400 400", "pixels 0 0 200 400"}));
}

TEST(SdlEventTranslator, BackAndMenuKeysGoToTheGameAsTheirKeysRepeatsLeftOut) {
    // The game's key table makes Escape and Backspace the back key, F1 the menu key.
    const auto down = [](SDL_Keycode key) { return "keydown " + std::to_string(key) + " 0"; };
    // The letter goes through like the others: the translator drops repeats but does not choose
    // among the keys.
    EXPECT_EQ(translate({keyDown(SDLK_ESCAPE), keyDown(SDLK_BACKSPACE), keyDown(SDLK_ESCAPE, 1), keyDown(SDLK_F1),
                         keyDown(SDLK_a)}),
              (Calls{down(SDLK_ESCAPE), down(SDLK_BACKSPACE), down(SDLK_F1), down(SDLK_a)}));
}

TEST(SdlEventTranslator, FocusChangesAreAppEventsOnceEachAndCancelAHeldMouse) {
    // The first gain is silent because the game starts in the foreground, and minimizing after the
    // focus is lost adds no second "app 0". The held touch is cancelled before the game is told of
    // the background, and the later release finds nothing to end.
    EXPECT_EQ(translate({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(SDL_MOUSEBUTTONDOWN, 3, 4),
                         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                         mouseButton(SDL_MOUSEBUTTONUP, 3, 4), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}),
              (Calls{"pixels 0 0 3 4", "pixels 3 0 3 4", "app 0", "app 1"}));
}

TEST(SdlEventTranslator, CloseAndQuitEndTheLoop) {
    // Each event gets a translator of its own, so neither can pass on the strength of the other.
    for (const SDL_Event& event : {windowEvent(SDL_WINDOWEVENT_CLOSE), SDL_Event{SDL_QUIT}}) {
        RecordingGameInput input;
        SdlEventTranslator translator(input, 360, 640);
        EXPECT_FALSE(translator.quitRequested());
        translator.handle(event);
        EXPECT_TRUE(translator.quitRequested());
    }
}
