#pragma once
#include "engine/base/Vec2.h"

class DizurevevScene;

// Keyboard play of the running level. Each key acts as a finger would on the
// spot it stands for, through the level scene's own touch handlers, so every
// rule of aiming, firing and swapping applies unchanged: aiming holds a
// finger on the line at that angle from the shooter (the aim guide shows),
// firing lifts it there, swapping taps the launcher, pausing clicks the HUD's
// pause button. Outside a level the keys do nothing.
class LevelKeyboard {
public:
    // How far along the aim line the finger is held: well above the lowest
    // point that may fire, even at the flattest angle.
    static constexpr float kAimReach = 300.f;

    // Degrees from straight up, negative to the left.
    void aim(float degrees);
    void fire();
    void swap();
    void pause();
    // Taps the icon of the next skill with stock after the armed one (from
    // the first when none is armed), through the touch path as a finger
    // would; nothing when no skill has stock.
    void nextSkill();
    // The running level would take a finger at its launcher now: nothing
    // laid over the board (a dialog, a tutorial page) claims it first.
    static bool isPlaying();

    float aimDegrees() const { return degrees_; }

private:
    // The level scene the keyboard's finger is down on, null when it is up
    // or that level is no longer running.
    DizurevevScene* heldScene() const;
    // Puts the finger down at `point` on the running level (or moves it
    // there when it is down already).
    void press(DizurevevScene* scene, const engine::Vec2& point);
    void lift(DizurevevScene* scene, const engine::Vec2& point);
    engine::Vec2 aimPoint(const DizurevevScene* scene) const;

    float degrees_ = 0.f;
    DizurevevScene* held_ = nullptr;
};
