#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// The quad as four triangles around a centre vertex (index 4).
constexpr int kFanIndices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};

// Corners of dest in the order bottom-left, bottom-right, top-right, top-left.
void quadCorners(const Rect& dest, const AffineTransform& toPixels, SDL_Vertex* out) {
    const Vec2 corners[4] = {{dest.getMinX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMaxY()},
                             {dest.getMinX(), dest.getMaxY()}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels.apply(corners[i]);
        out[i].position = SDL_FPoint{p.x, p.y};
    }
}

// Pixel edges: a pixel is inside when its centre is, hence rounding.
int pixelEdge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// The part of source (texture pixels) that is not fully transparent and
// where it lands in dest (content space, y up while texture rows run down);
// false when nothing of it shows.
bool visiblePart(const Texture::Coverage& coverage, const Rect& source, const Rect& dest, Rect& partSource,
                 Rect& partDest) {
    const float x0 = std::max(source.getMinX(), coverage.visible.getMinX());
    const float x1 = std::min(source.getMaxX(), coverage.visible.getMaxX());
    const float y0 = std::max(source.getMinY(), coverage.visible.getMinY());
    const float y1 = std::min(source.getMaxY(), coverage.visible.getMaxY());
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == source.getMinX() && x1 == source.getMaxX() && y0 == source.getMinY() && y1 == source.getMaxY()) {
        partSource = source;
        partDest = dest;
        return true;
    }
    const float kx = dest.size.width / source.size.width;
    const float ky = dest.size.height / source.size.height;
    partSource = Rect(x0, y0, x1 - x0, y1 - y0);
    const float top = dest.getMaxY() - (y0 - source.getMinY()) * ky;
    partDest = Rect(dest.getMinX() + (x0 - source.getMinX()) * kx, top - (y1 - y0) * ky, (x1 - x0) * kx, (y1 - y0) * ky);
    return true;
}

// The area of a quad (output pixels) cut to the rectangle x0..x1, y0..y1.
double areaWithin(const SDL_Vertex* quad, float x0, float y0, float x1, float y1) {
    // Each of the four cuts adds at most one corner.
    std::array<SDL_FPoint, 8> polygon;
    std::array<SDL_FPoint, 8> cut;
    size_t corners = 4;
    for (size_t i = 0; i < corners; ++i) polygon[i] = quad[i].position;
    struct Edge {
        bool onX;
        float limit;
        bool keepAbove;
    };
    const Edge edges[4] = {{true, x0, true}, {true, x1, false}, {false, y0, true}, {false, y1, false}};
    for (const Edge& edge : edges) {
        const auto at = [&edge](const SDL_FPoint& p) { return edge.onX ? p.x : p.y; };
        const auto inside = [&](const SDL_FPoint& p) { return edge.keepAbove ? at(p) >= edge.limit : at(p) <= edge.limit; };
        size_t kept = 0;
        for (size_t i = 0; i < corners; ++i) {
            const SDL_FPoint& a = polygon[i];
            const SDL_FPoint& b = polygon[(i + 1) % corners];
            if (inside(a)) cut[kept++] = a;
            if (inside(a) != inside(b)) {
                const float t = (edge.limit - at(a)) / (at(b) - at(a));
                cut[kept++] = SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
        polygon = cut;
        corners = kept;
        if (corners == 0) return 0.0;
    }
    double twice = 0.0;
    for (size_t i = 0; i < corners; ++i) {
        const SDL_FPoint& a = polygon[i];
        const SDL_FPoint& b = polygon[(i + 1) % corners];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2.0;
}

} // namespace

SdlRenderer::~SdlRenderer() { releaseRenderer(); }

void SdlRenderer::adoptRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    softwareRaster_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::releaseRenderer() {
    // Texture copies belong to the SDL renderer; drop them first so no texture
    // keeps a handle that SDL_DestroyRenderer freed.
    const std::unordered_set<Texture*> uploaded = std::move(uploaded_);
    uploaded_.clear();
    for (Texture* texture : uploaded) texture->forgetRenderer(this);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

Size SdlRenderer::getOutputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    if (!renderer_) return;
    frameOutput_ = getOutputSize();
    framePixels_ = 0.0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clearColor_ = clearColor;
    clearPending_ = true;
}

void SdlRenderer::clearNow() {
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    framePixels_ += static_cast<double>(frameOutput_.width) * frameOutput_.height;
}

void SdlRenderer::clearUnder(const SDL_Vertex* corners, bool opaque, bool axisAligned) {
    if (!clearPending_) return;
    if (opaque && axisAligned && clips_.empty()) {
        float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, corners[i].position.x);
            maxX = std::max(maxX, corners[i].position.x);
            minY = std::min(minY, corners[i].position.y);
            maxY = std::max(maxY, corners[i].position.y);
        }
        if (minX <= 0.f && minY <= 0.f && maxX >= frameOutput_.width && maxY >= frameOutput_.height) {
            // Every pixel is written over; the clear would never show.
            clearPending_ = false;
            return;
        }
    }
    clearNow();
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    if (clearPending_) clearNow();
    const double screen = static_cast<double>(frameOutput_.width) * frameOutput_.height;
    lastFrameOverdraw_ = screen > 0.0 ? framePixels_ / screen : 0.0;
    if (!clips_.empty()) {
        Log::warningOnce("SdlRenderer: frame ended with clip rects still pushed");
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    presentFrame();
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& wholeSource, const Rect& wholeDest,
                              const AffineTransform& world, const Color4B& tint) {
    if (!renderer_ || !texture || tint.a == 0 || clippedAway()) return;
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    if (texW <= 0.f || texH <= 0.f || wholeSource.size.width <= 0.f || wholeSource.size.height <= 0.f) return;
    Rect source, dest;
    if (!visiblePart(texture->getCoverage(), wholeSource, wholeDest, source, dest)) return;
    SDL_Texture* sdlTexture = texture->textureFor(*this);
    if (!sdlTexture) return;

    const AffineTransform toPixels = view_.concat(world);
    SDL_Vertex v[5];
    quadCorners(dest, toPixels, v);
    countCovered(v);
    // Texture rows run top down while content y runs up: the bottom corners
    // take the source's last row.
    const float u0 = source.getMinX() / texW, u1 = source.getMaxX() / texW;
    const float vTop = source.getMinY() / texH, vBottom = source.getMaxY() / texH;
    v[0].tex_coord = SDL_FPoint{u0, vBottom};
    v[1].tex_coord = SDL_FPoint{u1, vBottom};
    v[2].tex_coord = SDL_FPoint{u1, vTop};
    v[3].tex_coord = SDL_FPoint{u0, vTop};
    for (int i = 0; i < 4; ++i) v[i].color = SDL_Color{tint.r, tint.g, tint.b, tint.a};

    // SDL's software rasteriser turns a two-triangle quad that lies on the
    // pixel axes into a plain blit, and then loses a quarter turn (the box is
    // right, the picture inside is not). Four triangles around the centre are
    // never taken for a blit; only quarter-turned quads pay for that.
    const bool quarterTurned = std::fabs(toPixels.a) < std::fabs(toPixels.b) &&
                               std::fabs(toPixels.d) < std::fabs(toPixels.c);
    const int* indices = kQuadIndices;
    int vertexCount = 4, indexCount = 6;
    if (softwareRaster_ && quarterTurned) {
        v[4] = v[0];
        v[4].position = SDL_FPoint{(v[0].position.x + v[2].position.x) * 0.5f,
                                   (v[0].position.y + v[2].position.y) * 0.5f};
        v[4].tex_coord = SDL_FPoint{(u0 + u1) * 0.5f, (vTop + vBottom) * 0.5f};
        indices = kFanIndices;
        vertexCount = 5;
        indexCount = 12;
    }
    const bool opaque = texture->getCoverage().opaque && tint.a == 255;
    clearUnder(v, opaque, toPixels.b == 0.f && toPixels.c == 0.f);
    SDL_SetTextureBlendMode(sdlTexture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, sdlTexture, v, vertexCount, indices, indexCount) != 0)
        Log::warningOnce(formatString("SdlRenderer: textured quad failed: %s", SDL_GetError()));
}

void SdlRenderer::fillRect(const Rect& dest, const AffineTransform& world, const Color4B& color) {
    if (!renderer_ || color.a == 0 || clippedAway()) return;
    const AffineTransform toPixels = view_.concat(world);
    SDL_Vertex v[4];
    quadCorners(dest, toPixels, v);
    countCovered(v);
    for (SDL_Vertex& vertex : v) {
        vertex.color = SDL_Color{color.r, color.g, color.b, color.a};
        vertex.tex_coord = SDL_FPoint{0.f, 0.f};
    }
    const bool opaque = color.a == 255;
    clearUnder(v, opaque, toPixels.b == 0.f && toPixels.c == 0.f);
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuadIndices, 6) != 0)
        Log::warningOnce(formatString("SdlRenderer: filled quad failed: %s", SDL_GetError()));
}

void SdlRenderer::countCovered(const SDL_Vertex* corners) {
    if (!clips_.empty()) {
        const Clip& c = clips_.back();
        framePixels_ += areaWithin(corners, static_cast<float>(c.x), static_cast<float>(c.y),
                                   static_cast<float>(c.x + c.w), static_cast<float>(c.y + c.h));
        return;
    }
    framePixels_ += areaWithin(corners, 0.f, 0.f, frameOutput_.width, frameOutput_.height);
}

void SdlRenderer::pushClip(const Rect& rect, const AffineTransform& world) {
    SDL_Vertex v[4];
    quadCorners(rect, view_.concat(world), v);
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (const SDL_Vertex& vertex : v) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    int x0 = pixelEdge(minX), y0 = pixelEdge(minY), x1 = pixelEdge(maxX), y1 = pixelEdge(maxY);
    if (clips_.empty()) {
        const Size out = getOutputSize();
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, static_cast<int>(out.width));
        y1 = std::min(y1, static_cast<int>(out.height));
    } else {
        const Clip& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    clips_.push_back(Clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        Log::warningOnce("SdlRenderer: popClip without a matching pushClip");
        return;
    }
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (!renderer_) return;
    // SDL reads an empty clip rect as "no clipping"; an empty clip is handled
    // by drawing nothing instead (clippedAway).
    if (clips_.empty() || clips_.back().empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

} // namespace engine
