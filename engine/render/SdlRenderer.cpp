#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/SoftwareQuadMesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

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

} // namespace

SdlRenderer::SdlRenderer() = default;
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
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    if (!clips_.empty()) {
        Log::warningOnce("SdlRenderer: frame ended with clip rects still pushed");
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    presentFrame();
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& source, const Rect& dest, const AffineTransform& world,
                              const Color4B& tint) {
    if (!renderer_ || !texture || tint.a == 0 || clippedAway()) return;
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    if (texW <= 0.f || texH <= 0.f || source.size.width <= 0.f || source.size.height <= 0.f) return;
    SDL_Texture* sdlTexture = texture->textureFor(*this);
    if (!sdlTexture) return;

    const AffineTransform toPixels = view_.concat(world);
    SDL_Vertex v[4];
    quadCorners(dest, toPixels, v);
    // Texture rows run top down while content y runs up: the bottom corners
    // take the source's last row.
    const float u0 = source.getMinX() / texW, u1 = source.getMaxX() / texW;
    const float vTop = source.getMinY() / texH, vBottom = source.getMaxY() / texH;
    v[0].tex_coord = SDL_FPoint{u0, vBottom};
    v[1].tex_coord = SDL_FPoint{u1, vBottom};
    v[2].tex_coord = SDL_FPoint{u1, vTop};
    v[3].tex_coord = SDL_FPoint{u0, vTop};
    for (int i = 0; i < 4; ++i) v[i].color = SDL_Color{tint.r, tint.g, tint.b, tint.a};

    if (!softwareRaster_) {
        if (SDL_RenderGeometry(renderer_, sdlTexture, v, 4, kQuadIndices, 6) != 0)
            Log::warningOnce(formatString("SdlRenderer: textured quad failed: %s", SDL_GetError()));
        return;
    }
    // SDL's software rasteriser turns a two-triangle quad that lies on the
    // pixel axes into a plain blit, and then loses a quarter turn (the box is
    // right, the picture inside is not). Four triangles around the centre are
    // never taken for a blit; only quarter-turned quads pay for that.
    const bool quarterTurned = std::fabs(toPixels.a) < std::fabs(toPixels.b) &&
                               std::fabs(toPixels.d) < std::fabs(toPixels.c);
    const int texels = std::max(texture->getPixelsWide(), texture->getPixelsHigh());
    drawSoftwareMesh(sdlTexture, v, texels, quarterTurned, "textured");
}

void SdlRenderer::fillRect(const Rect& dest, const AffineTransform& world, const Color4B& color) {
    if (!renderer_ || color.a == 0 || clippedAway()) return;
    SDL_Vertex v[4];
    quadCorners(dest, view_.concat(world), v);
    for (SDL_Vertex& vertex : v) {
        vertex.color = SDL_Color{color.r, color.g, color.b, color.a};
        vertex.tex_coord = SDL_FPoint{0.f, 0.f};
    }
    if (softwareRaster_) {
        drawSoftwareMesh(nullptr, v, 0, false, "filled");
    } else if (SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuadIndices, 6) != 0) {
        Log::warningOnce(formatString("SdlRenderer: filled quad failed: %s", SDL_GetError()));
    }
}

void SdlRenderer::drawSoftwareMesh(SDL_Texture* texture, const SDL_Vertex (&corners)[4], int texels,
                                   bool aroundCentre, const char* what) {
    const Size out = getOutputSize();
    const SDL_Rect visible = clips_.empty() ? SDL_Rect{0, 0, static_cast<int>(out.width), static_cast<int>(out.height)}
                                            : SDL_Rect{clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h};
    if (!mesh_) mesh_ = std::make_unique<SoftwareQuadMesh>();
    if (!mesh_->build(corners, texels, visible, aroundCentre)) return;
    const std::vector<SDL_Vertex>& vertices = mesh_->vertices();
    const std::vector<int>& indices = mesh_->indices();
    if (SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0)
        Log::warningOnce(formatString("SdlRenderer: %s quad failed: %s", what, SDL_GetError()));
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
