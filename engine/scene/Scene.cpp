/*
 * Sizes a scene to the director's visible area and places it by its bottom-left corner.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getVisibleSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

} // namespace engine
