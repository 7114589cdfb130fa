#pragma once
#include <string>

#include "desktop/HostState.h"

namespace desktop {

// Everything a host feeds into the game. The window loop and the input
// script both speak to the game through this, so either can be tested
// against a recording stand-in. Phases, keys and app events are the
// VOROD_* values of the game's C entry.
class GameInput {
public:
    virtual ~GameInput() = default;

    // Design units, origin bottom left, y up.
    virtual void touch(int phase, int touchId, float x, float y) = 0;
    // Frame pixels, origin top left, y down.
    virtual void touchPixels(int phase, int touchId, float px, float py) = 0;
    // The phone's keys and the keyboard shortcuts of play (VOROD_KEY_*).
    virtual void key(int key) = 0;
    // A keyboard key by SDL's key code, with VOROD_MOD_* bits; the game
    // reads it through the player's key table.
    virtual void keyDown(int keyCode, int modifiers) = 0;
    virtual void keyUp(int keyCode) = 0;
    // The script's pad (VOROD_PAD_* buttons and axes, axes at -1..1): the
    // host plays it on a virtual game controller, whose events reach the game
    // as a real pad's do.
    virtual void padButton(int button, bool down) = 0;
    virtual void padAxis(int axis, float value) = 0;
    // The launcher's aim, degrees from straight up (negative: left).
    virtual void aim(float degrees) = 0;
    // Taps the first shown widget or node with that name (empty: that tag);
    // false when nothing matches (the game logs it).
    virtual bool tap(const std::string& name, int tag) = 0;
    virtual void appEvent(int event) = 0;
    virtual void resize(int frameWidth, int frameHeight) = 0;
    // Writes the current frame as PNG; false on failure.
    virtual bool screenshot(const std::string& path) = 0;

    // The host application's side: its two callbacks (reward coins, a
    // completed purchase) and what it can offer at the moment.
    virtual void hostCoinsReward(int coins) = 0;
    virtual void hostPurchase(const std::string& productId) = 0;
    virtual void hostState(const HostState& state) = 0;
};

} // namespace desktop
