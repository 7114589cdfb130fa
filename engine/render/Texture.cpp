#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

Texture* Texture::createWithSurface(SDL_Surface* surface) { return createRef<Texture>(surface); }

bool Texture::init(SDL_Surface* surface) {
    if (!surface) {
        Log::warning("Texture: no picture to make a texture from");
        return false;
    }
    // One known layout keeps pixel reads and uploads free of format cases.
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!surface_) {
        Log::warning(formatString("Texture: cannot convert picture to RGBA: %s", SDL_GetError()));
        return false;
    }
    width_ = surface_->w;
    height_ = surface_->h;
    return true;
}

bool Texture::adopt(SDL_Surface* rgba) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        Log::warning("Texture: a picture to take over must be RGBA32");
        if (rgba) SDL_FreeSurface(rgba);
        return false;
    }
    surface_ = rgba;
    width_ = surface_->w;
    height_ = surface_->h;
    return true;
}

Texture::~Texture() {
    for (auto& [renderer, copy] : copies_) {
        if (copy) SDL_DestroyTexture(copy);
        renderer->forgetTexture(this);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

Color4B Texture::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
    Color4B c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

SDL_Texture* Texture::textureFor(SdlRenderer& renderer) {
    auto found = copies_.find(&renderer);
    if (found != copies_.end()) return found->second;

    SDL_Texture* copy = nullptr;
    if (surface_ && renderer.getSdlRenderer()) {
        copy = SDL_CreateTextureFromSurface(renderer.getSdlRenderer(), surface_);
        if (copy) {
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        } else {
            Log::warningOnce(formatString("Texture: renderer refused picture '%s' (%dx%d): %s", path_.c_str(),
                                          width_, height_, SDL_GetError()));
        }
    }
    // A refusal is remembered too, so it is not retried every frame.
    copies_.emplace(&renderer, copy);
    renderer.trackTexture(this);
    return copy;
}

void Texture::forgetRenderer(SdlRenderer* renderer) {
    auto found = copies_.find(renderer);
    if (found == copies_.end()) return;
    if (found->second) SDL_DestroyTexture(found->second);
    copies_.erase(found);
}

} // namespace engine
