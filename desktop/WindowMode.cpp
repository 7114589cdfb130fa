/*
 * Switches a window between its normal state and desktop fullscreen, and gives it an icon. The
 * current state is read from SDL's flags on each call, not kept here; only the windowed place and
 * size are remembered between calls.
 */
#include "desktop/WindowMode.h"

#include <climits>
#include <cstdio>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/files/ResourceSource.h"

namespace desktop {

bool WindowMode::isFullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so the whole mask must match, not just
    // some bit of it.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool WindowMode::toggleFullscreen() {
    const bool leaving = isFullscreen();
    if (!leaving) {
        // This has to be saved before the switch, after which SDL reports the fullscreen geometry.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "vorod: cannot %s fullscreen (%s)\n", leaving ? "leave" : "enter", SDL_GetError());
        return false;
    }
    // A size of 0 means nothing was saved, as when the window was already fullscreen at the first
    // toggle.
    if (leaving && windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    return true;
}

void WindowMode::setIcon(SDL_Window* window, const std::string& resourceDir) {
    // The window manager's default icon is no fault: a picture that is missing or will not load goes unmentioned.
    std::string error;
    const std::unique_ptr<engine::ResourceSource> resources = engine::ResourceSource::open(resourceDir, error);
    std::string bytes;
    if (!resources || !resources->readFile("icons/hicolor/64x64/apps/vorod.png", bytes) ||
        bytes.size() > static_cast<size_t>(INT_MAX)) {
        return;
    }
    // The 1 makes SDL_image close the stream, which reads straight from `bytes`.
    if (SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)) {
        SDL_SetWindowIcon(window, picture);
        SDL_FreeSurface(picture);
    }
}

} // namespace desktop
