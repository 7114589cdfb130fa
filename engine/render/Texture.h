#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer;

// A picture in memory: an RGBA32 surface that stays the source of truth, plus
// one GPU copy per renderer that has drawn it. The copies are made on first
// use and dropped when either the texture or that renderer goes away, so a
// texture can outlive a window and be drawn by an offscreen renderer too.
class Texture : public Ref {
public:
    // What the alpha of a picture lets a renderer skip: the part outside
    // `visible` is fully transparent, so drawing it changes no pixel (the
    // part holds every pixel that is not, grown by one pixel on each side as
    // far as the picture goes, for the filtering at its edge); an `opaque`
    // picture has no pixel that is not fully opaque.
    struct Coverage {
        Rect visible; // texture pixels, origin top left; empty for a transparent picture
        bool opaque = false;
        // Diagonal lines that cut fully transparent corners off `visible`
        // (a round picture's), with the same pixel's margin: every pixel that
        // is not fully transparent lies where, in texture pixels X, Y (the
        // picture W x H), X + Y >= corners[0] (top left), W - X + Y >=
        // corners[1] (top right), W - X + H - Y >= corners[2] (bottom
        // right) and X + H - Y >= corners[3] (bottom left). Zero: no cut.
        float corners[4] = {0.f, 0.f, 0.f, 0.f};
        // The longest run of rows that are fully opaque all across (a
        // panel's body under its rim): first row and count.
        int opaqueRowsFrom = 0;
        int opaqueRows = 0;
    };
    // Of an RGBA32 surface; reads every pixel.
    static Coverage coverageOf(const SDL_Surface* rgba);

    // Copies the surface (any format) into RGBA32; the caller keeps its own.
    // Null, with a log line, when the surface is null or cannot be converted.
    static Texture* createWithSurface(SDL_Surface* surface);
    bool init(SDL_Surface* surface);
    // Takes over a surface that is RGBA32 already (a decoder's own), without
    // a copy, with its coverage when known. False, with the surface freed,
    // for any other format.
    bool adopt(SDL_Surface* rgba);
    bool adopt(SDL_Surface* rgba, const Coverage& coverage);
    Texture() = default;
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // Where the picture came from (a full path, or empty for generated ones).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // One pixel, origin top left; transparent black outside the picture.
    Color4B pixelAt(int x, int y) const;
    const Coverage& getCoverage() const { return coverage_; }
    SDL_Surface* getSurface() const { return surface_; }

    // How a copy is sampled: filtered (linear) for pictures that are scaled,
    // turned or placed between pixels; texel for texel, without filtering,
    // for a picture drawn one texel to a pixel on the pixel grid, where both
    // give the same pixels and filtering only costs a software rasteriser.
    enum class Sampling { Filtered, TexelPerPixel };
    // The copy of this picture that renderer draws with, sampled so; null
    // (logged once) when the renderer refuses it.
    SDL_Texture* textureFor(SdlRenderer& renderer, Sampling sampling = Sampling::Filtered);
    // Renderers holding a copy.
    size_t uploadedCopyCount() const { return copies_.size(); }

    // For a picture drawn at one size frame after frame: the part `source`
    // (whole texels) scaled once, filtered, to w x h pixels, for renderer to
    // draw texel for texel instead of filtering every frame. Null until that
    // size has been asked for in three frames in a row (`frame` counts the
    // renderer's frames; a picture that grows or shrinks frame by frame gets
    // none), or when making a copy is not allowed now (`mayMake` false) or
    // failed; `made` says whether this call made it. A few sizes are kept
    // per renderer, the longest unused given up first.
    Texture* scaledCopy(SdlRenderer& renderer, const Rect& source, int w, int h, unsigned long frame, bool mayMake,
                        bool& made);
    // Scaled copies held for any renderer.
    size_t scaledCopyCount() const;

private:
    friend class SdlRenderer;
    // Called by a renderer that is going away.
    void forgetRenderer(SdlRenderer* renderer);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    Coverage coverage_;
    std::string path_;
    // A size this picture was drawn at, and its copy once made.
    struct Scaled {
        Rect source;
        int w = 0, h = 0;
        unsigned long lastFrame = 0;
        // Frames in a row it was drawn at, up to the one of lastFrame.
        int framesInRow = 1;
        bool failed = false;
        Texture* copy = nullptr;
    };
    struct Copies {
        std::vector<Scaled> scaled;
        SDL_Texture* filtered = nullptr;
        SDL_Texture* texelPerPixel = nullptr;
        // A refusal is remembered, so it is not retried every frame.
        bool filteredTried = false;
        bool texelPerPixelTried = false;
    };
    std::unordered_map<SdlRenderer*, Copies> copies_;
    static void dropCopies(Copies& copies);
};

} // namespace engine
