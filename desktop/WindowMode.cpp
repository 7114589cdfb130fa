#include "desktop/WindowMode.h"

#include <cstdio>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

namespace desktop {

bool WindowMode::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool WindowMode::toggleFullscreen() {
    const bool leaving = isFullscreen();
    if (!leaving) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "vorod: cannot %s fullscreen (%s)\n", leaving ? "leave" : "enter", SDL_GetError());
        return false;
    }
    if (leaving && windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    return true;
}

void WindowMode::setIcon(SDL_Window* window, const std::string& resourceDir) {
    const std::filesystem::path icon = std::filesystem::path(resourceDir) / "icons/hicolor/64x64/apps/vorod.png";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(icon, ignored)) return;
    // The window manager's default icon is no fault: a picture that will not load goes unmentioned.
    if (SDL_Surface* picture = IMG_Load(icon.c_str())) {
        SDL_SetWindowIcon(window, picture);
        SDL_FreeSurface(picture);
    }
}

} // namespace desktop
