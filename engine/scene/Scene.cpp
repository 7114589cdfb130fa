#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
