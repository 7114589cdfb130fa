#pragma once
#include "play/LevelRoutes.h"
#include "screens/ScreenRoutes.h"

// The one place where the screens and the level reach each other's scenes:
// the level's way out (the wait scene, the map) and the screens' way in (the
// level scene). Installed by the application while a game exists.
class GameNavigator : public LevelRoutes, public ScreenRoutes {
public:
    static GameNavigator& getInstance();
    void install();
    void uninstall();

    engine::Scene* waitScene() override;
    engine::Scene* levelMapScene() override;
    engine::Scene* levelScene() override;

private:
    GameNavigator() = default;
};
