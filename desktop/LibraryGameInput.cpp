/*
 * Passes each game input straight to the library's C functions, turning strings into C strings and
 * status codes into bools; host state alone goes to hostBridge_ instead. Nothing is queued or kept
 * here.
 */
#include "desktop/LibraryGameInput.h"

#include "Classes/app/VorodApi.h"
#include "desktop/DesktopHostBridge.h"

namespace desktop {

void LibraryGameInput::touch(int phase, int touchId, float x, float y) { vorod_touch(phase, touchId, x, y); }

void LibraryGameInput::touchPixels(int phase, int touchId, float px, float py) {
    vorod_touch_pixels(phase, touchId, px, py);
}

void LibraryGameInput::key(int key) { vorod_key(key); }

void LibraryGameInput::aim(float degrees) { vorod_aim(degrees); }
// vorod_tap answers with a status code, hence the comparison: 0 becomes true, any other value
// false.
bool LibraryGameInput::tap(const std::string& name, int tag) { return vorod_tap(name.c_str(), tag) == 0; }

void LibraryGameInput::appEvent(int event) { vorod_app_event(event); }

void LibraryGameInput::resize(int frameWidth, int frameHeight) { vorod_resize(frameWidth, frameHeight); }

bool LibraryGameInput::screenshot(const std::string& path) { return vorod_screenshot(path.c_str()) == 0; }

void LibraryGameInput::hostCoinsReward(int coins) { vorod_host_coins_reward(coins); }

void LibraryGameInput::hostPurchase(const std::string& productId) { vorod_host_purchase(productId.c_str()); }

void LibraryGameInput::hostState(const HostState& state) { hostBridge_.setState(state); }

} // namespace desktop
