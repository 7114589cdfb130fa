/*
 * Fills a rectangle with the node's colour, each init filling in defaults for the next.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    const Size visible = Director::getInstance().getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // Named explicitly because a plain init() would call this class's own override and recurse. It
    // must come first, since it sets a centred anchor and the visible size, which the lines below
    // replace.
    if (!Layer::init()) return false;
    setAnchorPoint(Vec2(0.f, 0.f));
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    if (contentSize_.width <= 0.f || contentSize_.height <= 0.f) return;
    renderer.fillRect(Rect(Vec2(), contentSize_), world, Color4B(color_.r, color_.g, color_.b, displayedOpacity));
}

} // namespace engine
