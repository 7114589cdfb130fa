#pragma once
#include "desktop/GameInput.h"

namespace desktop {

class DesktopHostBridge;
class Gamepads;

// GameInput that forwards to the game library's C entry; host state goes to
// the desktop's host bridge, the script's pad to the host's game pads.
class LibraryGameInput : public GameInput {
public:
    explicit LibraryGameInput(DesktopHostBridge& hostBridge) : hostBridge_(hostBridge) {}

    void touch(int phase, int touchId, float x, float y) override;
    void touchPixels(int phase, int touchId, float px, float py) override;
    void key(int key) override;
    void keyDown(int keyCode, int modifiers) override;
    void keyUp(int keyCode) override;
    void padButton(int button, bool down) override;
    void padAxis(int axis, float value) override;
    void aim(float degrees) override;
    bool tap(const std::string& name, int tag) override;
    void appEvent(int event) override;
    void resize(int frameWidth, int frameHeight) override;
    bool screenshot(const std::string& path) override;
    void hostCoinsReward(int coins) override;
    void hostPurchase(const std::string& productId) override;
    void hostState(const HostState& state) override;

    // Where the script's pad goes; none: its events are dropped with a line.
    void setGamepads(Gamepads* gamepads) { gamepads_ = gamepads; }

private:
    DesktopHostBridge& hostBridge_;
    Gamepads* gamepads_ = nullptr;
};

} // namespace desktop
