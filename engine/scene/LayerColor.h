#pragma once
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha becomes the layer's
// opacity, so fades act on it. Anchored at its bottom-left corner.
class LayerColor : public Layer {
public:
    // Covers the visible area.
    static LayerColor* create(const Color4B& color) { return createRef<LayerColor>(color); }
    static LayerColor* create(const Color4B& color, float width, float height) {
        return createRef<LayerColor>(color, width, height);
    }

    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    const char* getClassName() const override { return "LayerColor"; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;
};

} // namespace engine
