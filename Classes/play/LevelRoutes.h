#pragma once

namespace engine {
class Scene;
}

// The scenes a level leads to that the level itself does not make: the wait
// scene (it reads GlobalData's gift-or-game flag to choose what follows it)
// and the root scene opened on the level map. Implemented above this room;
// the application installs it with LevelNavigator::setRoutes.
class LevelRoutes {
public:
    virtual ~LevelRoutes() = default;
    // A new scene, or null when it cannot be made (the level then stays).
    virtual engine::Scene* waitScene() = 0;
    virtual engine::Scene* levelMapScene() = 0;
};
