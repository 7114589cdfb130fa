#pragma once
#include <functional>

namespace engine {
class Scene;
}

// Where the game goes when a level is left: the same level again, the next
// level, or the level map. Until the loading screen and the level map are
// built, a level starts directly as a new level scene and the level map is
// the application's home scene.
class LevelNavigator {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    // The scene "level map" leads to; none set leaves the level running (logged).
    static void setHomeSceneFactory(SceneFactory factory);

    // Level L again; the gift box shows on the way when L is above 5.
    static void replayLevel(int level);
    static void gotoLevelMap();
    // L + 1 while there are level files after L (else L again); past the
    // configured playable levels, the level map instead.
    static void goToNextLevel(int level);

private:
    static void startLevel(int level);
    static void openLevelMap();
    static SceneFactory& homeSceneFactory();
};
