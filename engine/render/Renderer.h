#pragma once
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace engine {

class Texture;

// What a node may draw with. World transforms map a node's content space to
// design units (origin bottom left, y up); the renderer maps design units to
// its output pixels with the view transform the director sets.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Output size in pixels.
    virtual Size getOutputSize() const = 0;
    void setViewTransform(const AffineTransform& designToPixels) { view_ = designToPixels; }
    const AffineTransform& getViewTransform() const { return view_; }

    virtual void beginFrame(const Color4B& clearColor) = 0;
    virtual void endFrame() = 0;

    // Draws the part source (texture pixels, origin top left) of a texture
    // into the rectangle dest of the node's content space. tint multiplies the
    // texture's colour; tint.a is the opacity.
    virtual void drawTexture(Texture* texture, const Rect& source, const Rect& dest,
                             const AffineTransform& world, const Color4B& tint) = 0;
    // A solid rectangle in the node's content space.
    virtual void fillRect(const Rect& dest, const AffineTransform& world, const Color4B& color) = 0;

    // Clip to a rectangle given in a node's content space (its axis-aligned
    // bounds after transformation); clips nest.
    virtual void pushClip(const Rect& rect, const AffineTransform& world) = 0;
    virtual void popClip() = 0;

    // Writes the last finished frame as PNG; false (and a log line) on failure.
    virtual bool savePng(const std::string& path) = 0;

    // The pixels the last finished frame's clear and quads covered (within
    // the output and their clips), over the output's pixels: 1 when every
    // pixel was drawn once. 0 before a frame was finished.
    double getLastFrameOverdraw() const { return lastFrameOverdraw_; }

protected:
    AffineTransform view_;
    // Kept up by the backends while they draw a frame.
    double framePixels_ = 0.0;
    double lastFrameOverdraw_ = 0.0;
};

} // namespace engine
