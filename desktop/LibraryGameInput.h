#pragma once
#include "desktop/GameInput.h"

namespace desktop {

// GameInput that forwards to the game library's C entry.
class LibraryGameInput : public GameInput {
public:
    void touch(int phase, int touchId, float x, float y) override;
    void touchPixels(int phase, int touchId, float px, float py) override;
    void key(int key) override;
    void appEvent(int event) override;
    void resize(int frameWidth, int frameHeight) override;
    bool screenshot(const std::string& path) override;
};

} // namespace desktop
