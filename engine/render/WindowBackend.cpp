/*
 * Sets up an SDL renderer for a host's window and shows each finished frame in it. create tries
 * the accelerated driver, then software, and hands the winner to the base class, which does the
 * drawing. From then on this class only presents frames and starts the release on destruction.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::create(SDL_Window* window) {
    if (!window) {
        Log::error("WindowBackend: no window");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::warning(formatString("WindowBackend: no accelerated renderer (%s), using software", SDL_GetError()));
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::error(formatString("WindowBackend: no renderer for the window: %s", SDL_GetError()));
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    SDL_RendererInfo info{};
    // The renderer itself is asked what it is, rather than judging by which attempt succeeded. If
    // the query fails, the backend keeps its defaults: not accelerated, with an empty driver name.
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        backend->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        backend->driverName_ = info.name ? info.name : "";
    }
    Log::info(formatString("WindowBackend: drawing with '%s'%s", backend->driverName_.c_str(),
                           backend->accelerated_ ? "" : " (software)"));
    backend->adoptRenderer(renderer);
    return backend;
}

WindowBackend::~WindowBackend() { releaseRenderer(); }

void WindowBackend::presentFrame() { SDL_RenderPresent(getSdlRenderer()); }

bool WindowBackend::savePng(const std::string& path) {
    Log::warningOnce(formatString("WindowBackend: cannot save '%s': window frames are not kept; use the offscreen "
                                  "renderer for pictures",
                                  path.c_str()));
    return false;
}

} // namespace engine
