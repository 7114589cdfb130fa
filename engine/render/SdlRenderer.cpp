#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/SoftwareQuadMesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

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

// Texel for texel when the picture lands one texel to a pixel, upright, with
// its texel edges on pixel edges.
Texture::Sampling samplingFor(const Rect& source, const Rect& dest, const AffineTransform& toPixels) {
    if (toPixels.b != 0.f || toPixels.c != 0.f) return Texture::Sampling::Filtered;
    // Texture rows run down, as output rows do; content y runs up.
    const float perTexelX = dest.size.width / source.size.width * toPixels.a;
    const float perTexelY = dest.size.height / source.size.height * -toPixels.d;
    const Vec2 topLeft = toPixels.apply({dest.getMinX(), dest.getMaxY()});
    const float offsetX = topLeft.x - source.getMinX();
    const float offsetY = topLeft.y - source.getMinY();
    const bool onGrid = perTexelX == 1.f && perTexelY == 1.f && offsetX == std::floor(offsetX) &&
                        offsetY == std::floor(offsetY);
    return onGrid ? Texture::Sampling::TexelPerPixel : Texture::Sampling::Filtered;
}

// The part of source (texture pixels) that the coverage's diagonal cuts
// leave, around in order; its corner count, or 0 when the cuts would take
// too little of it to pay for the triangles they add.
int cornersCut(const Texture::Coverage& coverage, float texW, float texH, const Rect& source,
               std::array<SDL_FPoint, 8>& around) {
    // Two triangles' setup against the pixels a cut saves.
    constexpr float kWorthCutting = 0.92f;
    struct Line {
        float a, b, atLeast; // a X + b Y >= atLeast
    };
    const float* c = coverage.corners;
    const Line lines[4] = {{1.f, 1.f, c[0]}, {-1.f, 1.f, c[1] - texW}, {-1.f, -1.f, c[2] - texW - texH},
                           {1.f, -1.f, c[3] - texH}};
    std::array<SDL_FPoint, 8> polygon = {SDL_FPoint{source.getMinX(), source.getMinY()},
                                         SDL_FPoint{source.getMaxX(), source.getMinY()},
                                         SDL_FPoint{source.getMaxX(), source.getMaxY()},
                                         SDL_FPoint{source.getMinX(), source.getMaxY()}};
    size_t count = 4;
    bool cut = false;
    for (int corner = 0; corner < 4; ++corner) {
        if (c[corner] <= 0.f) continue;
        const Line& line = lines[corner];
        const auto side = [&line](const SDL_FPoint& p) { return line.a * p.x + line.b * p.y - line.atLeast; };
        std::array<SDL_FPoint, 8> kept;
        size_t keptCount = 0;
        for (size_t i = 0; i < count; ++i) {
            const SDL_FPoint& p = polygon[i];
            const SDL_FPoint& q = polygon[(i + 1) % count];
            const float sp = side(p), sq = side(q);
            cut = cut || sp < 0.f;
            // A convex polygon cut by a line gains at most one corner.
            if (sp >= 0.f && keptCount < kept.size()) kept[keptCount++] = p;
            if ((sp >= 0.f) != (sq >= 0.f) && keptCount < kept.size()) {
                const float t = sp / (sp - sq);
                kept[keptCount++] = SDL_FPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            }
        }
        if (keptCount < 3) return 0;
        polygon = kept;
        count = keptCount;
    }
    if (!cut) return 0;
    double twice = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const SDL_FPoint& p = polygon[i];
        const SDL_FPoint& q = polygon[(i + 1) % count];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    const double whole = static_cast<double>(source.size.width) * source.size.height;
    if (std::fabs(twice) / 2.0 > kWorthCutting * whole) return 0;
    around = polygon;
    return static_cast<int>(count);
}

// The rows of source (texture pixels) that the coverage's opaque rows make
// opaque wherever it is sampled, when they are enough of it to be drawn
// apart; false else.
bool opaqueBand(const Texture::Coverage& coverage, const Rect& source, Texture::Sampling sampling, float& from,
                float& to) {
    // A band pays for its two extra quads only when it is large.
    constexpr float kFewestRows = 16.f;
    constexpr float kLeastShare = 0.25f;
    if (coverage.opaqueRows <= 0) return false;
    from = std::max(source.getMinY(), static_cast<float>(coverage.opaqueRowsFrom));
    to = std::min(source.getMaxY(), static_cast<float>(coverage.opaqueRowsFrom + coverage.opaqueRows));
    // Filtering mixes in the row beyond either edge.
    if (sampling == Texture::Sampling::Filtered) {
        from += 1.f;
        to -= 1.f;
    }
    return to - from >= kFewestRows && to - from >= kLeastShare * source.size.height;
}

// The area of a convex polygon (output pixels) cut to the rectangle x0..x1, y0..y1.
double areaWithin(const SDL_Vertex* quad, int quadCorners, float x0, float y0, float x1, float y1) {
    // Each of the four cuts adds at most one corner to at most eight.
    std::array<SDL_FPoint, 12> polygon;
    std::array<SDL_FPoint, 12> cut;
    size_t corners = static_cast<size_t>(quadCorners);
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
    // Forgetting a picture can free others (its scaled copies), which then
    // leave the set themselves.
    while (!uploaded_.empty()) {
        Texture* texture = *uploaded_.begin();
        uploaded_.erase(uploaded_.begin());
        texture->forgetRenderer(this);
    }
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
    ++frameNumber_;
    scaledCopiesMade_ = 0;
    clips_.clear();
    quads_.clear();
    clearColor_ = clearColor;
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    if (!clips_.empty()) {
        Log::warningOnce("SdlRenderer: frame ended with clip rects still pushed");
        clips_.clear();
    }
    submitFrame();
    presentFrame();
}

void SdlRenderer::keep(SDL_Texture* texture, const SDL_Vertex* vertices, int corners, int texels, bool aroundCentre,
                       bool opaque, bool upright) {
    Quad quad{};
    quad.texture = texture;
    quad.opaque = opaque;
    quad.clipped = !clips_.empty();
    if (quad.clipped) quad.clip = clips_.back();
    quad.corners = std::clamp(corners, 3, 8);
    std::copy(vertices, vertices + quad.corners, quad.vertices);
    quad.texels = texels;
    quad.aroundCentre = aroundCentre;
    quad.minX = quad.maxX = vertices[0].position.x;
    quad.minY = quad.maxY = vertices[0].position.y;
    for (int i = 1; i < quad.corners; ++i) {
        quad.minX = std::min(quad.minX, vertices[i].position.x);
        quad.maxX = std::max(quad.maxX, vertices[i].position.x);
        quad.minY = std::min(quad.minY, vertices[i].position.y);
        quad.maxY = std::max(quad.maxY, vertices[i].position.y);
    }
    if (quad.clipped) {
        quad.minX = std::max(quad.minX, static_cast<float>(quad.clip.x));
        quad.minY = std::max(quad.minY, static_cast<float>(quad.clip.y));
        quad.maxX = std::min(quad.maxX, static_cast<float>(quad.clip.x + quad.clip.w));
        quad.maxY = std::min(quad.maxY, static_cast<float>(quad.clip.y + quad.clip.h));
    }
    quad.hides = opaque && upright && !quad.clipped && quad.corners == 4;
    // As with a picture's parts: the software renderer would sample a cut quad anew.
    quad.cuttable = upright && !quad.clipped && !softwareRaster_ && quad.corners == 4;
    quads_.push_back(quad);
}

void SdlRenderer::cutSide(Quad& quad, int side, float to) {
    const bool onX = side == 0 || side == 2;
    const float from = side == 0 ? quad.minX : side == 1 ? quad.minY : side == 2 ? quad.maxX : quad.maxY;
    const float across = side == 0 ? quad.maxX : side == 1 ? quad.maxY : side == 2 ? quad.minX : quad.minY;
    const float t = (to - from) / (across - from);
    const auto along = [onX](const SDL_FPoint& p) { return onX ? p.x : p.y; };
    const auto beside = [onX](const SDL_FPoint& p) { return onX ? p.y : p.x; };
    for (int i = 0; i < 4; ++i) {
        if (along(quad.vertices[i].position) != from) continue;
        for (int j = 0; j < 4; ++j) {
            SDL_Vertex& moved = quad.vertices[i];
            const SDL_Vertex& far = quad.vertices[j];
            if (along(far.position) != across || beside(far.position) != beside(moved.position)) continue;
            moved.position = SDL_FPoint{moved.position.x + (far.position.x - moved.position.x) * t,
                                        moved.position.y + (far.position.y - moved.position.y) * t};
            moved.tex_coord = SDL_FPoint{moved.tex_coord.x + (far.tex_coord.x - moved.tex_coord.x) * t,
                                         moved.tex_coord.y + (far.tex_coord.y - moved.tex_coord.y) * t};
            break;
        }
    }
    (side == 0 ? quad.minX : side == 1 ? quad.minY : side == 2 ? quad.maxX : quad.maxY) = to;
}

bool SdlRenderer::cullHidden(std::vector<bool>& hidden) {
    // From the last quad back, against the later quads that hide. Inside the
    // screen a hiding quad counts a pixel's width in from its edges, so that
    // no pixel on a shared edge is left to the quad underneath.
    const float width = frameOutput_.width, height = frameOutput_.height;
    std::vector<Bounds> hiding;
    const auto under = [&hiding](const Bounds& b) {
        for (const Bounds& top : hiding)
            if (b.minX >= top.minX && b.minY >= top.minY && b.maxX <= top.maxX && b.maxY <= top.maxY) return true;
        return false;
    };
    hidden.assign(quads_.size(), false);
    for (size_t i = quads_.size(); i-- > 0;) {
        Quad& quad = quads_[i];
        Bounds onScreen{std::max(quad.minX, 0.f), std::max(quad.minY, 0.f), std::min(quad.maxX, width),
                        std::min(quad.maxY, height)};
        hidden[i] = onScreen.maxX <= onScreen.minX || onScreen.maxY <= onScreen.minY || under(onScreen);
        if (hidden[i]) continue;
        // What it hides is all it covered: the part cut away is hidden by a later quad.
        const Bounds covered{quad.minX, quad.minY, quad.maxX, quad.maxY};
        // A band of a later hiding quad across a whole side: that side moves in.
        for (const Bounds& top : hiding) {
            if (!quad.cuttable) break;
            const bool spansX = top.minX <= onScreen.minX && top.maxX >= onScreen.maxX;
            const bool spansY = top.minY <= onScreen.minY && top.maxY >= onScreen.maxY;
            if (spansX && top.minY <= onScreen.minY && top.maxY > onScreen.minY && top.maxY < onScreen.maxY) {
                cutSide(quad, 1, top.maxY);
                onScreen.minY = top.maxY;
            } else if (spansX && top.maxY >= onScreen.maxY && top.minY < onScreen.maxY && top.minY > onScreen.minY) {
                cutSide(quad, 3, top.minY);
                onScreen.maxY = top.minY;
            } else if (spansY && top.minX <= onScreen.minX && top.maxX > onScreen.minX && top.maxX < onScreen.maxX) {
                cutSide(quad, 0, top.maxX);
                onScreen.minX = top.maxX;
            } else if (spansY && top.maxX >= onScreen.maxX && top.minX < onScreen.maxX && top.minX > onScreen.minX) {
                cutSide(quad, 2, top.minX);
                onScreen.maxX = top.minX;
            }
        }
        if (!quad.hides) continue;
        hiding.push_back(Bounds{covered.minX <= 0.f ? -1.f : covered.minX + 1.f,
                                covered.minY <= 0.f ? -1.f : covered.minY + 1.f,
                                covered.maxX >= width ? width + 1.f : covered.maxX - 1.f,
                                covered.maxY >= height ? height + 1.f : covered.maxY - 1.f});
    }
    return !under(Bounds{0.f, 0.f, width, height});
}

void SdlRenderer::submitFrame() {
    std::vector<bool> hidden;
    const bool clear = cullHidden(hidden);
    framePixels_ = 0.0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) {
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        SDL_RenderClear(renderer_);
        framePixels_ += static_cast<double>(frameOutput_.width) * frameOutput_.height;
    }
    const Quad* clipOf = nullptr;
    // Quads in a row that share picture, blending and clip go to SDL as one
    // geometry: the same triangles in the same order, fewer draws.
    const Quad* batchOf = nullptr;
    const auto flush = [this, &batchOf]() {
        if (!batchOf || batchIndices_.empty()) return;
        if (SDL_RenderGeometry(renderer_, batchOf->texture, batchVertices_.data(),
                               static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                               static_cast<int>(batchIndices_.size())) != 0)
            Log::warningOnce(formatString("SdlRenderer: %s quad failed: %s", batchOf->texture ? "textured" : "filled",
                                          SDL_GetError()));
        batchVertices_.clear();
        batchIndices_.clear();
    };
    for (size_t i = 0; i < quads_.size(); ++i) {
        if (hidden[i]) continue;
        const Quad& quad = quads_[i];
        const bool sameClip = clipOf && quad.clipped == clipOf->clipped &&
                              (!quad.clipped || (quad.clip.x == clipOf->clip.x && quad.clip.y == clipOf->clip.y &&
                                                 quad.clip.w == clipOf->clip.w && quad.clip.h == clipOf->clip.h));
        framePixels_ += coveredPixels(quad);
        if (!softwareRaster_ && sameClip && batchOf && quad.texture == batchOf->texture &&
            quad.opaque == batchOf->opaque) {
            addToBatch(quad);
            batchOf = &quad;
            continue;
        }
        flush();
        if (!sameClip) setClip(&quad);
        clipOf = &quad;
        const SDL_BlendMode blend = quad.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (quad.texture) {
            SDL_SetTextureBlendMode(quad.texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        }
        if (softwareRaster_) {
            drawSoftwareMesh(quad);
            continue;
        }
        addToBatch(quad);
        batchOf = &quad;
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    quads_.clear();
    const double screen = static_cast<double>(frameOutput_.width) * frameOutput_.height;
    lastFrameOverdraw_ = screen > 0.0 ? framePixels_ / screen : 0.0;
}

void SdlRenderer::addToBatch(const Quad& quad) {
    // A fan from the first corner: two triangles for a quad, as before.
    const int first = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), quad.vertices, quad.vertices + quad.corners);
    for (int i = 1; i + 1 < quad.corners; ++i) {
        batchIndices_.push_back(first);
        batchIndices_.push_back(first + i);
        batchIndices_.push_back(first + i + 1);
    }
}

void SdlRenderer::setClip(const Quad* quad) {
    if (!quad->clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{quad->clip.x, quad->clip.y, quad->clip.w, quad->clip.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& wholeSource, const Rect& wholeDest,
                              const AffineTransform& world, const Color4B& tint) {
    if (!renderer_ || !texture || tint.a == 0 || clippedAway()) return;
    if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 || wholeSource.size.width <= 0.f ||
        wholeSource.size.height <= 0.f)
        return;
    AffineTransform toPixels = view_.concat(world);
    Rect whole = wholeSource, wholeAt = wholeDest;
    if (!softwareRaster_) texture = drawnScaled(texture, whole, wholeAt, toPixels);
    // SDL's software renderer blits upright quads from whole-pixel rectangles:
    // there a part of a picture is not sampled as the whole was.
    Rect source = whole, dest = wholeAt;
    if (!softwareRaster_ && !visiblePart(texture->getCoverage(), whole, wholeAt, source, dest)) return;
    const Texture::Sampling sampling = samplingFor(source, dest, toPixels);
    SDL_Texture* sdlTexture = texture->textureFor(*this, sampling);
    if (!sdlTexture) return;

    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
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

    // SDL's software rasteriser turns a two-triangle quad that lies on the
    // pixel axes into a plain blit, and then loses a quarter turn (the box is
    // right, the picture inside is not). Four triangles around the centre are
    // never taken for a blit; only quarter-turned quads pay for that.
    const bool quarterTurned = std::fabs(toPixels.a) < std::fabs(toPixels.b) &&
                               std::fabs(toPixels.d) < std::fabs(toPixels.c);
    const int texels = std::max(texture->getPixelsWide(), texture->getPixelsHigh());
    const bool opaque = texture->getCoverage().opaque && tint.a == 255;
    const bool upright = toPixels.b == 0.f && toPixels.c == 0.f;
    std::array<SDL_FPoint, 8> around;
    const int corners = softwareRaster_ ? 0 : cornersCut(texture->getCoverage(), texW, texH, source, around);
    // The same mapping of texture pixels to content as the quad's.
    const float kx = dest.size.width / source.size.width, ky = dest.size.height / source.size.height;
    float bandFrom = 0.f, bandTo = 0.f;
    if (corners == 0 && !softwareRaster_ && upright && !opaque && tint.a == 255 &&
        opaqueBand(texture->getCoverage(), source, sampling, bandFrom, bandTo)) {
        // The rows above the band, the band written without blending (and
        // hiding what lies under it), the rows below.
        const float rows[4] = {source.getMinY(), bandFrom, bandTo, source.getMaxY()};
        for (int part = 0; part < 3; ++part) {
            if (rows[part + 1] <= rows[part]) continue;
            const Rect at(dest.getMinX(), dest.getMaxY() - (rows[part + 1] - source.getMinY()) * ky, dest.size.width,
                          (rows[part + 1] - rows[part]) * ky);
            SDL_Vertex band[4];
            quadCorners(at, toPixels, band);
            band[0].tex_coord = SDL_FPoint{u0, rows[part + 1] / texH};
            band[1].tex_coord = SDL_FPoint{u1, rows[part + 1] / texH};
            band[2].tex_coord = SDL_FPoint{u1, rows[part] / texH};
            band[3].tex_coord = SDL_FPoint{u0, rows[part] / texH};
            for (SDL_Vertex& corner : band) corner.color = v[0].color;
            keep(sdlTexture, band, 4, texels, false, part == 1, upright);
        }
        return;
    }
    if (corners == 0) {
        keep(sdlTexture, v, 4, texels, softwareRaster_ && quarterTurned, opaque, upright);
        return;
    }
    SDL_Vertex cut[8];
    for (int i = 0; i < corners; ++i) {
        const Vec2 at = toPixels.apply({dest.getMinX() + (around[i].x - source.getMinX()) * kx,
                                        dest.getMaxY() - (around[i].y - source.getMinY()) * ky});
        cut[i].position = SDL_FPoint{at.x, at.y};
        cut[i].tex_coord = SDL_FPoint{around[i].x / texW, around[i].y / texH};
        cut[i].color = v[0].color;
    }
    keep(sdlTexture, cut, corners, texels, false, opaque, upright);
}

Texture* SdlRenderer::drawnScaled(Texture* texture, Rect& source, Rect& dest, AffineTransform& toPixels) {
    // Larger copies would cost more to make and keep than filtering saves.
    constexpr int kLargestCopy = 1024;
    constexpr int kCopiesMadeAFrame = 4;
    // Upright and not mirrored: output rows run down while content y runs up.
    if (toPixels.b != 0.f || toPixels.c != 0.f || toPixels.a <= 0.f || toPixels.d >= 0.f) return texture;
    const float wide = dest.size.width * toPixels.a, high = dest.size.height * -toPixels.d;
    if (wide == source.size.width && high == source.size.height) return texture;
    // The pixels whose centres the quad covers: each edge rounds on its own,
    // so that pictures meeting at an edge still meet.
    const Vec2 topLeft = toPixels.apply({dest.getMinX(), dest.getMaxY()});
    const Vec2 bottomRight = toPixels.apply({dest.getMaxX(), dest.getMinY()});
    const int left = pixelEdge(topLeft.x), top = pixelEdge(topLeft.y);
    const int w = pixelEdge(bottomRight.x) - left, h = pixelEdge(bottomRight.y) - top;
    if (w <= 0 || h <= 0 || w > kLargestCopy || h > kLargestCopy) return texture;
    bool made = false;
    Texture* scaled =
        texture->scaledCopy(*this, source, w, h, frameNumber_, scaledCopiesMade_ < kCopiesMadeAFrame, made);
    if (made) ++scaledCopiesMade_;
    if (!scaled) return texture;
    // On whole pixels, so that the copy is drawn texel for texel.
    source = Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h));
    dest = Rect(static_cast<float>(left), static_cast<float>(-top - h), static_cast<float>(w), static_cast<float>(h));
    toPixels = AffineTransform{1.f, 0.f, 0.f, -1.f, 0.f, 0.f};
    return scaled;
}

void SdlRenderer::fillRect(const Rect& dest, const AffineTransform& world, const Color4B& color) {
    if (!renderer_ || color.a == 0 || clippedAway()) return;
    const AffineTransform toPixels = view_.concat(world);
    SDL_Vertex v[4];
    quadCorners(dest, toPixels, v);
    for (SDL_Vertex& vertex : v) {
        vertex.color = SDL_Color{color.r, color.g, color.b, color.a};
        vertex.tex_coord = SDL_FPoint{0.f, 0.f};
    }
    keep(nullptr, v, 4, 0, false, color.a == 255, toPixels.b == 0.f && toPixels.c == 0.f);
}

double SdlRenderer::coveredPixels(const Quad& quad) const {
    if (quad.clipped)
        return areaWithin(quad.vertices, quad.corners, static_cast<float>(quad.clip.x), static_cast<float>(quad.clip.y),
                          static_cast<float>(quad.clip.x + quad.clip.w), static_cast<float>(quad.clip.y + quad.clip.h));
    return areaWithin(quad.vertices, quad.corners, 0.f, 0.f, frameOutput_.width, frameOutput_.height);
}

void SdlRenderer::drawSoftwareMesh(const Quad& quad) {
    const SDL_Rect visible = quad.clipped ? SDL_Rect{quad.clip.x, quad.clip.y, quad.clip.w, quad.clip.h}
                                          : SDL_Rect{0, 0, static_cast<int>(frameOutput_.width),
                                                     static_cast<int>(frameOutput_.height)};
    if (!mesh_) mesh_ = std::make_unique<SoftwareQuadMesh>();
    // The software renderer gets no cut corners: its quads have four.
    const SDL_Vertex corners[4] = {quad.vertices[0], quad.vertices[1], quad.vertices[2], quad.vertices[3]};
    if (!mesh_->build(corners, quad.texels, visible, quad.aroundCentre)) return;
    const std::vector<SDL_Vertex>& vertices = mesh_->vertices();
    const std::vector<int>& indices = mesh_->indices();
    if (SDL_RenderGeometry(renderer_, quad.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0)
        Log::warningOnce(formatString("SdlRenderer: %s quad failed: %s", quad.texture ? "textured" : "filled",
                                      SDL_GetError()));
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
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        Log::warningOnce("SdlRenderer: popClip without a matching pushClip");
        return;
    }
    clips_.pop_back();
}

} // namespace engine
