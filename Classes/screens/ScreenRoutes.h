#pragma once

namespace engine {
class Scene;
}

// The one scene the screens lead to that they do not make themselves: the
// level scene of UserData's current level. Implemented above this room and
// installed by the application.
class ScreenRoutes {
public:
    virtual ~ScreenRoutes() = default;
    // A new scene running the level, or null when the level cannot be built.
    virtual engine::Scene* levelScene() = 0;

    // Not owned; null uninstalls. Without routes a screen that needs them
    // logs and stays.
    static void install(ScreenRoutes* routes);
    static ScreenRoutes* installed();
};
