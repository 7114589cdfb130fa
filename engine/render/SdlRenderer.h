#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SoftwareQuadMesh;

// Draws through an SDL_Renderer: every quad is two triangles handed to
// SDL_RenderGeometry, so rotation, skew and scale all work, and colour and
// opacity ride on the vertices. Alpha blending throughout.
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
    void applyClip();
    // The software rasteriser gets a quad as SoftwareQuadMesh cuts it.
    void drawSoftwareMesh(SDL_Texture* texture, const SDL_Vertex (&corners)[4], int texels, bool aroundCentre,
                          const char* what);
    bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }

    SDL_Renderer* renderer_ = nullptr;
    bool softwareRaster_ = false;
    std::unordered_set<Texture*> uploaded_;
    std::vector<Clip> clips_;
    std::unique_ptr<SoftwareQuadMesh> mesh_;
};

} // namespace engine
