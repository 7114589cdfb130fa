#pragma once
#include <SDL_render.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SoftwareQuadMesh;

// Draws through an SDL_Renderer: every quad is two triangles handed to
// SDL_RenderGeometry, so rotation, skew and scale all work, and colour and
// opacity ride on the vertices. Alpha blending, but for what is opaque: an
// opaque picture or colour at full opacity is written without it. Only the
// part of a picture that is not fully transparent is drawn, less its fully
// transparent corners where diagonal cuts take enough of them (a round
// picture's); of an upright picture at full opacity, a large band of rows
// that are opaque all across is written apart without blending and hides
// what lies under it (none of these on SDL's software renderer, which would
// sample a part otherwise than the whole).
// A picture drawn upright at one scale other than one frame after frame is
// drawn from a copy scaled once to that size, texel for texel on whole
// pixels, rather than filtered anew every frame (not on the software
// renderer either, whose pictures stay as they were).
//
// A frame's quads are kept until endFrame and handed over then, leaving out
// what would not show: any quad (and the clear) that lies wholly under a
// later opaque, upright, unclipped one, and (not on the software renderer)
// the sides of an upright quad that lie under one. Quads in a row that share
// picture, blending and clip are handed over as one geometry.
//
// A backend is a subclass that supplies the SDL_Renderer and says what
// finishing a frame and saving it mean:
//   - hand the renderer over with adoptRenderer();
//   - presentFrame(): show or flush the finished frame;
//   - savePng(): write the last finished frame, or log that it cannot;
//   - call releaseRenderer() in its destructor before freeing what the
//     renderer draws into.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size getOutputSize() const override;
    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void drawTexture(Texture* texture, const Rect& source, const Rect& dest, const AffineTransform& world,
                     const Color4B& tint) override;
    void fillRect(const Rect& dest, const AffineTransform& world, const Color4B& color) override;
    void pushClip(const Rect& rect, const AffineTransform& world) override;
    void popClip() override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }

protected:
    SdlRenderer();
    void adoptRenderer(SDL_Renderer* renderer);
    void releaseRenderer();
    virtual void presentFrame() = 0;

private:
    friend class Texture;
    void trackTexture(Texture* texture) { uploaded_.insert(texture); }
    void forgetTexture(Texture* texture) { uploaded_.erase(texture); }

    struct Clip {
        int x, y, w, h;
        bool empty() const { return w <= 0 || h <= 0; }
    };
    // A quad of the frame, in output pixels, as it will be handed to SDL.
    struct Quad {
        SDL_Texture* texture; // null for a colour
        bool opaque;
        bool clipped;
        Clip clip;
        // Bottom-left, bottom-right, top-right, top-left; or, for a picture
        // with its transparent corners cut off, up to eight corners around.
        SDL_Vertex vertices[8];
        int corners;
        // For the software renderer's mesh: the texture's longer side, and
        // whether the quad goes as four triangles around its centre.
        int texels;
        bool aroundCentre;
        // Its bounds, within its clip.
        float minX, minY, maxX, maxY;
        // Opaque, its sides along the pixel axes, unclipped: what lies under
        // it is hidden.
        bool hides;
        // Upright, unclipped and four-cornered: the part under a later quad
        // that hides can be cut away.
        bool cuttable;
    };
    // Bounds on screen, in output pixels.
    struct Bounds {
        float minX, minY, maxX, maxY;
    };
    // Leaves out the quads (and the clear) that later ones hide, and cuts
    // away the sides of those only partly hidden; true for the clear.
    bool cullHidden(std::vector<bool>& hidden);
    // Moves a side of an upright quad (0 left, 1 top, 2 right, 3 bottom) to
    // the line at `to`, texture coordinates along.
    static void cutSide(Quad& quad, int side, float to);
    bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }
    void keep(SDL_Texture* texture, const SDL_Vertex* vertices, int corners, int texels, bool aroundCentre, bool opaque,
              bool upright);
    // A picture drawn upright at a scale other than one, at a size it was
    // drawn at in the frames before too: its copy scaled to that size, with
    // source, dest and toPixels moved to draw it texel for texel on whole
    // pixels. Else the picture itself, all left as they are.
    Texture* drawnScaled(Texture* texture, Rect& source, Rect& dest, AffineTransform& toPixels);
    // Hands the frame's quads to SDL, the clear first, leaving out the hidden.
    void submitFrame();
    void setClip(const Quad* quad);
    // Adds a quad's triangles to the geometry handed over next.
    void addToBatch(const Quad& quad);
    // The pixels of a quad (four corners in output pixels) within its clip.
    double coveredPixels(const Quad& quad) const;
    // The software rasteriser gets a quad as SoftwareQuadMesh cuts it.
    void drawSoftwareMesh(const Quad& quad);

    SDL_Renderer* renderer_ = nullptr;
    bool softwareRaster_ = false;
    std::unordered_set<Texture*> uploaded_;
    std::vector<Clip> clips_;
    std::vector<Quad> quads_;
    Size frameOutput_;
    Color4B clearColor_;
    unsigned long frameNumber_ = 0;
    int scaledCopiesMade_ = 0;
    std::unique_ptr<SoftwareQuadMesh> mesh_;
    // The geometry of quads handed to SDL together.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

} // namespace engine
