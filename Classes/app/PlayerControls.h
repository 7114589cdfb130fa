#pragma once
#include <array>

#include "engine/input/KeyNames.h"
#include "play/LevelKeyboard.h"
#include "save/ControlBindings.h"

// The keyboard and the game pad, read through the player's key table
// (PlayerSettings::keys, read at each key, so a change on the controls page
// counts at once). A controls page waiting for a key gets it first (the
// engine's keyboard dispatcher). Keys held with Ctrl, Alt or the system key
// belong to the desktop and do nothing here. F1 and Menu are the phone's
// menu key and the phone's back key is its back key, whatever the table.
//
// While a level is played (LevelKeyboard::isPlaying: its board would take a
// finger at the launcher) the actions play: Left and Right turn the aim
// while held, Press fires along it, Next swaps the launcher's bubbles, Skill
// arms the next skill with stock, Pause presses the pause button and Back is
// the back key; Up and Down bring the focus ring onto the level screen's
// buttons, and while it shows Press presses the focused one (the ring then
// goes) and Back or a turn only takes the ring away. A ring brought along
// from the screens goes when the level is played.
//
// Elsewhere the actions move the focus ring over the top-most screen or
// dialog (FocusNavigator): Left, Right, Up, Down, Next and Shift with Next
// (back); Press presses what it shows; Back presses the dialog's close,
// resume or decline button and is the back key where there is none; Pause
// presses the pause dialog's resume button.
//
// The pad: A is Press, B Back, X Next, Y Skill, Start Pause, the d-pad Up,
// Down, Left and Right, the shoulder buttons back and on; the left stick
// turns the aim at a speed that follows how far it leans, and off a level
// moves the focus once each time it is pushed past kStickPush (and let back
// under kStickRest).
class PlayerControls {
public:
    static constexpr float kTurnDegreesPerSecond = 60.f;
    static constexpr float kStickDegreesPerSecond = 90.f;
    // The launcher refuses shots flatter than about 76 degrees from upright.
    static constexpr float kMaxAimDegrees = 75.f;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStickPush = 0.6f;
    static constexpr float kStickRest = 0.3f;

    // Pad buttons and axes: VOROD_PAD_* of the game's C entry.
    void keyDown(engine::KeyCode key, int modifiers);
    void keyUp(engine::KeyCode key);
    void padButton(int button, bool down);
    void padAxis(int axis, float value);
    // One frame, before the game steps: held turns move the aim.
    void advance(float dt);
    // No key or button stays held (the window lost focus).
    void releaseAll();
    // A finger or the mouse was used: the focus ring goes.
    void pointerUsed();
    // A level starts: no key held, the aim straight up, no focus, so a
    // level's inputs play the same whatever came before it.
    void levelStarting();

    LevelKeyboard& levelKeyboard() { return keyboard_; }
    float aimDegrees() const { return keyboard_.aimDegrees(); }

private:
    enum class Held { KeyLeft, KeyRight, PadLeft, PadRight, Count };

    void act(ControlAction action, bool reverse);
    void hideRing();
    void hold(Held which, bool down);
    void playAction(ControlAction action);
    void navigateAction(ControlAction action, bool reverse);
    void stickNavigation(float value, int& latched, ControlAction lower, ControlAction higher);

    LevelKeyboard keyboard_;
    std::array<bool, static_cast<size_t>(Held::Count)> held_{};
    float stickX_ = 0.f;
    int stickLatchX_ = 0;
    int stickLatchY_ = 0;
    // The ring shows over the level screen because Up or Down asked for it.
    bool ringInPlay_ = false;
};
