/*
 * Holds a picture as an RGBA32 surface in memory and hands each renderer the SDL textures it draws
 * from. init copies a surface in and adopt takes one over, both storing its alpha coverage.
 * textureFor and scaledCopy then fill one entry per renderer in copies_, and the first of them to
 * make that entry has the renderer track the texture. The link has to be undone from whichever end
 * goes first: the destructor calls forgetTexture on the renderers in the map, and a departing
 * renderer calls forgetRenderer.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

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

// A null or wrongly laid out surface goes to the other overload with an empty coverage, so
// refusing, logging and freeing happen in one place.
bool Texture::adopt(SDL_Surface* rgba) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return adopt(rgba, Coverage());
    return adopt(rgba, coverageOf(rgba));
}

// The surface is the texture's from the moment of the call: it is freed on refusal too, so a
// caller must not touch it after a false result. The coverage is taken as given and has to
// describe these very pixels.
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

// One pass over the rows gathers the bounds, the corner cuts and the longest opaque run. For a 4 x
// 4 picture whose only pixel that shows is at (2, 1), nearest becomes 3, 2, 3, 4, so the corners
// are 1, 0, 1, 2 after the margin, and visible is the 3 x 3 part from (1, 0).
Texture::Coverage Texture::coverageOf(const SDL_Surface* rgba) {
    Coverage coverage;
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || rgba->w <= 0 || rgba->h <= 0) return coverage;
    const int w = rgba->w, h = rgba->h;
    int minX = w, minY = h, maxX = -1, maxY = -1;
    // Per corner, the least of X + Y measured from it over the pixels that show.
    int nearest[4] = {w + h, w + h, w + h, w + h};
    bool opaque = true;
    int opaqueRun = 0;
    for (int y = 0; y < h; ++y) {
        // RGBA32 lays each pixel out as R, G, B, A bytes whatever the machine.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        int first = -1, last = -1;
        bool rowOpaque = true;
        for (int x = 0; x < w; ++x) {
            const uint8_t alpha = row[static_cast<size_t>(x) * 4 + 3];
            if (alpha != 255) rowOpaque = false;
            if (alpha == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        opaque = opaque && rowOpaque;
        opaqueRun = rowOpaque ? opaqueRun + 1 : 0;
        // Strictly longer, so of equal runs the topmost is kept. With rows 2 to 4 opaque the run
        // is 3 at y = 4, and its first row is 4 + 1 - 3 = 2.
        if (opaqueRun > coverage.opaqueRows) {
            coverage.opaqueRows = opaqueRun;
            coverage.opaqueRowsFrom = y + 1 - opaqueRun;
        }
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
        // Of a row only its first and last pixel that show can be nearest a corner.
        nearest[0] = std::min(nearest[0], first + y);
        nearest[1] = std::min(nearest[1], w - 1 - last + y);
        nearest[2] = std::min(nearest[2], w - 1 - last + h - 1 - y);
        nearest[3] = std::min(nearest[3], first + h - 1 - y);
    }
    coverage.opaque = opaque;
    // Nothing shows: visible stays empty and the cuts stay zero, since nearest still holds its
    // starting values.
    if (maxX < 0) return coverage;
    // The pixel's margin on each side moves a diagonal in by two.
    for (int corner = 0; corner < 4; ++corner) coverage.corners[corner] = static_cast<float>(std::max(0, nearest[corner] - 2));
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(w - 1, maxX + 1);
    maxY = std::min(h - 1, maxY + 1);
    coverage.visible = Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                            static_cast<float>(maxY - minY + 1));
    return coverage;
}

// The keys of copies_ are plain pointers that are called here, so a renderer must have left the
// map through forgetRenderer before it is destroyed.
Texture::~Texture() {
    for (auto& [renderer, copies] : copies_) {
        dropCopies(copies);
        renderer->forgetTexture(this);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

// Has to run while the SDL renderer behind the copies still exists, since SDL destroys a
// renderer's textures along with it.
void Texture::dropCopies(Copies& copies) {
    for (SDL_Texture* copy : {copies.filtered, copies.texelPerPixel})
        if (copy) SDL_DestroyTexture(copy);
    copies.filtered = copies.texelPerPixel = nullptr;
    for (Scaled& size : copies.scaled) safeRelease(size.copy);
    copies.scaled.clear();
}

Color4B Texture::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 value = 0;
    // The four bytes are read as one machine word and unpacked by the surface's own format, which
    // allows for the machine's byte order.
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
    // Set before the attempt, so a refusal, or a call with no surface, leaves a null copy that
    // later calls return at once.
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
    // The scaled copies go too, each forgetting renderer in turn.
    Copies copies = std::move(found->second);
    copies_.erase(found);
    dropCopies(copies);
}

// Counts the frames a size is asked for and makes its copy on the third in a row: asked for in
// frames 10, 11 and 12, it is entered at 10, stands at 2 in 11 and is scaled in 12. The copy
// belongs to its entry and is released when the size is given up.
Texture* Texture::scaledCopy(SdlRenderer& renderer, const Rect& source, int w, int h, unsigned long frame,
                             bool mayMake, bool& made) {
    // Enough for a picture that breathes a few pixels either way.
    constexpr size_t kSizesKept = 16;
    made = false;
    if (!surface_ || w <= 0 || h <= 0) return nullptr;
    const SDL_Rect part{static_cast<int>(source.getMinX()), static_cast<int>(source.getMinY()),
                        static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
    // The casts cut fractions off, so comparing back refuses a source at 10.5, which became 10;
    // the other tests keep the stretch inside the surface.
    if (part.x != source.getMinX() || part.y != source.getMinY() || part.w != source.size.width ||
        part.h != source.size.height || part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 ||
        part.x + part.w > width_ || part.y + part.h > height_)
        return nullptr;
    auto found = copies_.find(&renderer);
    if (found == copies_.end()) {
        found = copies_.emplace(&renderer, Copies()).first;
        renderer.trackTexture(this);
    }
    std::vector<Scaled>& sizes = found->second.scaled;
    auto size = std::find_if(sizes.begin(), sizes.end(), [&](const Scaled& s) {
        return s.w == w && s.h == h && s.source == source;
    });
    if (size == sizes.end()) {
        if (sizes.size() >= kSizesKept) {
            auto stalest = std::min_element(sizes.begin(), sizes.end(), [](const Scaled& a, const Scaled& b) {
                return a.lastFrame < b.lastFrame;
            });
            // Every size kept is in use this frame: this one is drawn filtered.
            if (stalest->lastFrame == frame) return nullptr;
            safeRelease(stalest->copy);
            sizes.erase(stalest);
        }
        Scaled fresh;
        fresh.source = source;
        fresh.w = w;
        fresh.h = h;
        fresh.lastFrame = frame;
        sizes.push_back(fresh);
        return nullptr;
    }
    // Steady means the same size these frames, not a size passed through.
    constexpr int kSteadyFrames = 3;
    // A second request in the same frame changes nothing, so a picture drawn twice does not count
    // as steady sooner; a missed frame starts again from 1.
    if (size->lastFrame + 1 == frame) ++size->framesInRow;
    else if (size->lastFrame != frame) size->framesInRow = 1;
    size->lastFrame = frame;
    // A copy once made is returned whatever the count says, even after a gap. The counting above
    // goes on while mayMake is false, so a steady size gets its copy on the first request that
    // allows it.
    if (size->copy || size->failed || size->framesInRow < kSteadyFrames || !mayMake) return size->copy;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!scaled) return nullptr;
    // Bilinear, as the renderer samples a scaled picture.
    if (SDL_SoftStretchLinear(surface_, &part, scaled, nullptr) != 0) {
        Log::warningOnce(formatString("Texture: cannot scale picture '%s': %s", path_.c_str(), SDL_GetError()));
        SDL_FreeSurface(scaled);
        // Not tried again while this size is kept.
        size->failed = true;
        return nullptr;
    }
    auto* copy = new (std::nothrow) Texture();
    if (!copy || !copy->adopt(scaled)) {
        delete copy;
        return nullptr;
    }
    copy->setPath(path_);
    size->copy = copy;
    made = true;
    return copy;
}

// Sizes still being counted have no copy yet and are left out.
size_t Texture::scaledCopyCount() const {
    size_t count = 0;
    for (const auto& [renderer, copies] : copies_)
        for (const Scaled& size : copies.scaled) count += size.copy ? 1 : 0;
    return count;
}

} // namespace engine
