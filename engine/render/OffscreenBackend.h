#pragma once
#include <memory>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws into a memory surface with SDL's software renderer: no window and no
// video subsystem, so headless runs and tests can take pictures.
class OffscreenBackend : public SdlRenderer {
public:
    // Null, with a log line, when the surface or renderer cannot be made.
    static std::unique_ptr<OffscreenBackend> create(int width, int height);
    ~OffscreenBackend() override;

    bool savePng(const std::string& path) override;
    // One pixel of the last finished frame, origin top left; transparent
    // black outside the surface.
    Color4B pixelAt(int x, int y) const;

protected:
    void presentFrame() override;

private:
    OffscreenBackend() = default;
    SDL_Surface* surface_ = nullptr;
};

} // namespace engine
