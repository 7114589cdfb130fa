#pragma once
#include "desktop/GameInput.h"

namespace desktop {

class DesktopHostBridge;

// GameInput that forwards to the game library's C entry; host state goes to
// the desktop's host bridge.
class LibraryGameInput : public GameInput {
public:
    explicit LibraryGameInput(DesktopHostBridge& hostBridge) : hostBridge_(hostBridge) {}

    void touch(int phase, int touchId, float x, float y) override;
    void touchPixels(int phase, int touchId, float px, float py) override;
    void key(int key) override;
    void aim(float degrees) override;
    bool tap(const std::string& name, int tag) override;
    void appEvent(int event) override;
    void resize(int frameWidth, int frameHeight) override;
    bool screenshot(const std::string& path) override;
    void hostCoinsReward(int coins) override;
    void hostPurchase(const std::string& productId) override;
    void hostState(const HostState& state) override;

private:
    DesktopHostBridge& hostBridge_;
};

} // namespace desktop
