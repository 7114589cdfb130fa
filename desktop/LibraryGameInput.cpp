/*
 * Passes input calls straight to the game library's C functions, with two detours: host state goes
 * to the host bridge and pad input to the Gamepads object. That object is optional and comes
 * through setGamepads, so it must be set before a script's pad events are to have effect.
 */
#include "desktop/LibraryGameInput.h"

#include "Classes/app/VorodApi.h"
#include "desktop/DesktopHostBridge.h"
#include "desktop/Gamepads.h"

#include <cstdio>

namespace desktop {

void LibraryGameInput::touch(int phase, int touchId, float x, float y) { vorod_touch(phase, touchId, x, y); }

void LibraryGameInput::touchPixels(int phase, int touchId, float px, float py) {
    vorod_touch_pixels(phase, touchId, px, py);
}

void LibraryGameInput::key(int key) { vorod_key(key); }
void LibraryGameInput::keyDown(int keyCode, int modifiers) { vorod_key_down(keyCode, modifiers); }
void LibraryGameInput::keyUp(int keyCode) { vorod_key_up(keyCode); }

void LibraryGameInput::padButton(int button, bool down) {
    // Covers both no Gamepads object and one that turns the button down. The caller gets no
    // result, so a dropped button is reported on stderr but doesn't count as a failed script
    // event.
    if (!gamepads_ || !gamepads_->pressScriptButton(button, down)) {
        std::fprintf(stderr, "vorod: the script's pad is not there; its button %d was dropped\n", button);
    }
}

void LibraryGameInput::padAxis(int axis, float value) {
    if (!gamepads_ || !gamepads_->moveScriptAxis(axis, value)) {
        std::fprintf(stderr, "vorod: the script's pad is not there; its axis %d was dropped\n", axis);
    }
}

void LibraryGameInput::aim(float degrees) { vorod_aim(degrees); }
// The C entry answers 0 for success, hence the comparison; screenshot does the same.
bool LibraryGameInput::tap(const std::string& name, int tag) { return vorod_tap(name.c_str(), tag) == 0; }

void LibraryGameInput::appEvent(int event) { vorod_app_event(event); }

void LibraryGameInput::resize(int frameWidth, int frameHeight) { vorod_resize(frameWidth, frameHeight); }

bool LibraryGameInput::screenshot(const std::string& path) { return vorod_screenshot(path.c_str()) == 0; }

void LibraryGameInput::hostCoinsReward(int coins) { vorod_host_coins_reward(coins); }

void LibraryGameInput::hostPurchase(const std::string& productId) { vorod_host_purchase(productId.c_str()); }

void LibraryGameInput::hostState(const HostState& state) { hostBridge_.setState(state); }

} // namespace desktop
