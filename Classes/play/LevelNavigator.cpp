#include "play/LevelNavigator.h"

#include <utility>

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"
#include "save/GlobalData.h"
#include "save/UserData.h"

namespace {

// Levels up to this one come back without the gift box.
constexpr int kLastLevelWithoutGift = 5;

} // namespace

LevelNavigator::SceneFactory& LevelNavigator::homeSceneFactory() {
    static SceneFactory factory;
    return factory;
}

void LevelNavigator::setHomeSceneFactory(SceneFactory factory) { homeSceneFactory() = std::move(factory); }

void LevelNavigator::replayLevel(int level) {
    GlobalData* global = GlobalData::sharedGlobalData();
    global->setGiftShow(level > kLastLevelWithoutGift);
    global->setGiftOrGame(level > kLastLevelWithoutGift);
    startLevel(level);
}

void LevelNavigator::gotoLevelMap() {
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    openLevelMap();
}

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
    if (!scene->getChildByTag(DizurevevScene::kTag)) {
        engine::Log::error(engine::formatString("level %d could not be started; the current screen stays", level));
        return;
    }
    engine::Log::info(engine::formatString("starting level %d", level));
    engine::Director::getInstance().replaceScene(scene);
}

void LevelNavigator::openLevelMap() {
    const SceneFactory& factory = homeSceneFactory();
    engine::Scene* home = factory ? factory() : nullptr;
    if (!home) {
        engine::Log::warning("leaving the level: no level map to go to; the level stays");
        return;
    }
    engine::Log::info("leaving the level for the level map (the home scene stands in for it)");
    engine::Director::getInstance().replaceScene(home);
}
