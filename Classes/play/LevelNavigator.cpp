/*
 * Picks the scene that follows a level and hands it to the Director. With routes installed, a
 * replay or an exit to the map first stores its flags and then shows the wait scene; without them
 * a level starts directly. The new scene is made and checked before replaceScene() is called, so a
 * failure leaves the current screen in place.
 */
#include "play/LevelNavigator.h"

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"
#include "play/LevelRoutes.h"
#include "save/GlobalData.h"
#include "save/UserData.h"

namespace {

// Levels up to this one come back without the gift box.
constexpr int kLastLevelWithoutGift = 5;

} // namespace

// Returns a reference so that setRoutes() can assign through it; the static starts as null on
// first use.
LevelRoutes*& LevelNavigator::routes() {
    static LevelRoutes* installed = nullptr;
    return installed;
}

void LevelNavigator::setRoutes(LevelRoutes* routes) { LevelNavigator::routes() = routes; }

void LevelNavigator::replayLevel(int level) {
    GlobalData* global = GlobalData::sharedGlobalData();
    // Level 5 turns both flags off, level 6 turns them on. They are set before the wait scene is
    // made, since that scene depends on them.
    global->setGiftShow(level > kLastLevelWithoutGift);
    global->setGiftOrGame(level > kLastLevelWithoutGift);
    if (!routes()) {
        startLevel(level);
        return;
    }
    // The wait scene is given no level number, so the level is stored first; the direct start
    // above passes it as an argument instead.
    UserData::sharedUserData()->setCurLevel(level);
    showWaitScene();
}

void LevelNavigator::gotoLevelMap() {
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    if (routes()) {
        showWaitScene();
        return;
    }
    openLevelMap();
}

// With 80 level files, level 79 leads to 80 and level 80 to itself. With 60 playable levels,
// finishing 60 stores 61 as the current level and then opens the map.
void LevelNavigator::goToNextLevel(int level) {
    const int levelFiles = UiConfig::getInstance()->getMaxConfigLevel(GlobalData::kLevelFileFormat);
    const int next = level < levelFiles ? level + 1 : level;
    UserData::sharedUserData()->setCurLevel(next);
    // Past the playable levels the map opens directly, without the gift box.
    if (next > UiConfig::getInstance()->levelCount) {
        openLevelMap();
        return;
    }
    replayLevel(next);
}

void LevelNavigator::startLevel(int level) {
    // What the loading screen will prepare; loading again adds nothing.
    LevelContentLoader::load();
    engine::Scene* scene = DizurevevScene::scene(level);
    // A scene object comes back even when the level failed; the child with kTag is the sign that
    // it was really built.
    if (!scene->getChildByTag(DizurevevScene::kTag)) {
        engine::Log::error(engine::formatString("level %d could not be started; the current screen stays", level));
        return;
    }
    engine::Log::info(engine::formatString("starting level %d", level));
    engine::Director::getInstance().replaceScene(scene);
}

void LevelNavigator::openLevelMap() {
    engine::Scene* map = routes() ? routes()->levelMapScene() : nullptr;
    if (!map) {
        engine::Log::warning("leaving the level: no level map to go to; the level stays");
        return;
    }
    engine::Log::info("leaving the level for the level map");
    engine::Director::getInstance().replaceScene(map);
}

// Uses routes() unchecked, so callers must have made sure that routes are installed.
void LevelNavigator::showWaitScene() {
    engine::Scene* wait = routes()->waitScene();
    if (!wait) {
        engine::Log::warning("leaving the level: the wait scene could not be made; the level stays");
        return;
    }
    engine::Director::getInstance().replaceScene(wait);
}
