/*
 * Renders into an SDL surface in memory that can be saved as PNG or read pixel by pixel. create()
 * makes the surface, then a software renderer on it, and hands that renderer to the base class.
 * The surface must outlive the renderer.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<OffscreenBackend> OffscreenBackend::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error(formatString("OffscreenBackend: bad size %dx%d", width, height));
        return nullptr;
    }
    // From here an early return destroys the backend, whose destructor frees a surface already
    // made.
    std::unique_ptr<OffscreenBackend> backend(new OffscreenBackend());
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!backend->surface_) {
        Log::error(formatString("OffscreenBackend: cannot make a %dx%d surface: %s", width, height, SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(backend->surface_);
    if (!renderer) {
        Log::error(formatString("OffscreenBackend: no software renderer: %s", SDL_GetError()));
        return nullptr;
    }
    backend->adoptRenderer(renderer);
    return backend;
}

OffscreenBackend::~OffscreenBackend() {
    // The base destructor would release the renderer too, but only after the surface it draws into
    // was freed.
    releaseRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::presentFrame() {
    // SDL batches draw calls; the surface holds the frame only once flushed.
    SDL_RenderFlush(getSdlRenderer());
}

bool OffscreenBackend::savePng(const std::string& path) {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::error(formatString("OffscreenBackend: cannot write '%s': %s", path.c_str(), IMG_GetError()));
        return false;
    }
    return true;
}

Color4B OffscreenBackend::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color4B(0, 0, 0, 0);
    // Rows are pitch bytes apart, which may exceed width * 4. With a pitch of 40, pixel (3, 2)
    // starts at byte 2 * 40 + 3 * 4 = 92.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
    Color4B c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace engine
