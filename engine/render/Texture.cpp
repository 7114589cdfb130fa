#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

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
    coverage_ = coverageOf(surface_);
    return true;
}

bool Texture::adopt(SDL_Surface* rgba) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return adopt(rgba, Coverage());
    return adopt(rgba, coverageOf(rgba));
}

bool Texture::adopt(SDL_Surface* rgba, const Coverage& coverage) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        Log::warning("Texture: a picture to take over must be RGBA32");
        if (rgba) SDL_FreeSurface(rgba);
        return false;
    }
    surface_ = rgba;
    width_ = surface_->w;
    height_ = surface_->h;
    coverage_ = coverage;
    return true;
}

Texture::Coverage Texture::coverageOf(const SDL_Surface* rgba) {
    Coverage coverage;
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || rgba->w <= 0 || rgba->h <= 0) return coverage;
    int minX = rgba->w, minY = rgba->h, maxX = -1, maxY = -1;
    bool opaque = true;
    for (int y = 0; y < rgba->h; ++y) {
        // RGBA32 lays each pixel out as R, G, B, A bytes whatever the machine.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        int first = -1, last = -1;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t alpha = row[static_cast<size_t>(x) * 4 + 3];
            if (alpha != 255) opaque = false;
            if (alpha == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    coverage.opaque = opaque;
    if (maxX < 0) return coverage;
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(rgba->w - 1, maxX + 1);
    maxY = std::min(rgba->h - 1, maxY + 1);
    coverage.visible = Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                            static_cast<float>(maxY - minY + 1));
    return coverage;
}

Texture::~Texture() {
    for (auto& [renderer, copies] : copies_) {
        for (SDL_Texture* copy : {copies.filtered, copies.texelPerPixel})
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

SDL_Texture* Texture::textureFor(SdlRenderer& renderer, Sampling sampling) {
    auto found = copies_.find(&renderer);
    if (found == copies_.end()) {
        found = copies_.emplace(&renderer, Copies()).first;
        renderer.trackTexture(this);
    }
    Copies& copies = found->second;
    const bool filtered = sampling == Sampling::Filtered;
    bool& tried = filtered ? copies.filteredTried : copies.texelPerPixelTried;
    SDL_Texture*& copy = filtered ? copies.filtered : copies.texelPerPixel;
    if (tried) return copy;
    tried = true;
    if (surface_ && renderer.getSdlRenderer()) {
        copy = SDL_CreateTextureFromSurface(renderer.getSdlRenderer(), surface_);
        if (copy) {
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(copy, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else {
            Log::warningOnce(formatString("Texture: renderer refused picture '%s' (%dx%d): %s", path_.c_str(),
                                          width_, height_, SDL_GetError()));
        }
    }
    return copy;
}

void Texture::forgetRenderer(SdlRenderer* renderer) {
    auto found = copies_.find(renderer);
    if (found == copies_.end()) return;
    for (SDL_Texture* copy : {found->second.filtered, found->second.texelPerPixel})
        if (copy) SDL_DestroyTexture(copy);
    copies_.erase(found);
}

} // namespace engine
