/*
 * Builds the scenes that the level and the screens ask for through their route interfaces.
 * install() registers the same object on both sides and uninstall() sets both back to null, so
 * GameApp calls them as a pair around a game's life.
 */
#include "app/GameNavigator.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"
#include "play/LevelNavigator.h"
#include "save/UserData.h"
#include "screens/OneScene.h"
#include "screens/VorodStressing.h"

GameNavigator& GameNavigator::getInstance() {
    static GameNavigator navigator;
    return navigator;
}

void GameNavigator::install() {
    LevelNavigator::setRoutes(this);
    ScreenRoutes::install(this);
}

void GameNavigator::uninstall() {
    LevelNavigator::setRoutes(nullptr);
    ScreenRoutes::install(nullptr);
}

engine::Scene* GameNavigator::waitScene() { return VorodStressing::scene(); }

engine::Scene* GameNavigator::levelMapScene() { return OneScene::scene(OneScene::kLevelMap); }

engine::Scene* GameNavigator::levelScene() {
    // Loaded at launch already; a level opened some other way needs it here.
    LevelContentLoader::load();
    const int level = UserData::sharedUserData()->getCurLevel();
    engine::Scene* scene = DizurevevScene::scene(level);
    // A level that failed to build still yields a scene, only without the kTag child. Callers get
    // null in that case and must check for it.
    if (!scene->getChildByTag(DizurevevScene::kTag)) {
        engine::Log::error(engine::formatString("level %d could not be built", level));
        return nullptr;
    }
    return scene;
}
