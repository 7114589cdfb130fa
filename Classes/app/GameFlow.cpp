/*
 * Leads the player between level map, gift box, wait scene and level by replacing the director's
 * running scene or adding a node to it. Most ways go through the wait scene, and afterWait then
 * chooses between map and level by a flag in GlobalData that was set before the wait began. When a
 * wait scene or map cannot be made, a warning is logged and the running scene stays.
 */
#include "app/GameFlow.h"

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"
#include "save/GlobalData.h"
#include "save/UserData.h"
#include "screens/OneScene.h"
#include "screens/RunLayer.h"
#include "screens/VorodStressing.h"
#include "screens/bubbleGift.h"

using engine::formatString;

engine::Scene* GameFlow::Scenes::waitScene(int level) { return VorodStressing::scene(level); }

engine::Scene* GameFlow::Scenes::levelMapScene() { return OneScene::scene(OneScene::kLevelMap); }

engine::Scene* GameFlow::Scenes::levelScene(int level) {
    // Loaded at launch already; a level opened some other way needs it here.
    LevelContentLoader::load();
    engine::Scene* scene = DizurevevScene::scene(level);
    // A failed build still returns a scene, only without its level child. It is turned into null
    // here so that afterWait can tell the failure.
    if (!scene->getChildByTag(DizurevevScene::kTag)) {
        engine::Log::error(formatString("level %d could not be built", level));
        return nullptr;
    }
    return scene;
}

engine::Node* GameFlow::Scenes::giftBox(int level) { return bubbleGift::create(level); }

GameFlow& GameFlow::getInstance() {
    static GameFlow flow;
    return flow;
}

void GameFlow::install() {
    LevelRoutes::install(this);
    ScreenRoutes::install(this);
}

void GameFlow::uninstall() {
    LevelRoutes::install(nullptr);
    ScreenRoutes::install(nullptr);
}

// The pointer is not owned: a replacement must live until setScenes is called again.
void GameFlow::setScenes(Scenes* scenes) { scenes_ = scenes ? scenes : &gameScenes_; }

void GameFlow::levelPicked(int level) {
    UserData::sharedUserData()->setCurLevel(level);
    OneScene* root = OneScene::findRunning();
    RunLayer* map = root ? root->getLevelMap() : nullptr;
    if (!map) {
        engine::Log::warning(formatString("level %d picked with no level map shown; nothing opens", level));
        return;
    }
    if (map->getSelectedLayer()) return;
    map->addSelectedLayer(level);
}

void GameFlow::levelChosen(int level) {
    UserData::sharedUserData()->setCurLevel(level);
    // Level 5 goes straight to the wait scene, level 6 gets the gift box first. In the second case
    // the wait scene comes later, through giftBoxPlayed.
    if (!passesGiftBox(level)) {
        showWaitScene(level);
        return;
    }
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (!running) return;
    // One gift box at a time: a second request finds the first.
    if (running->getChildByTag(bubbleGift::kTag)) return;
    if (engine::Node* gift = scenes_->giftBox(level)) running->addChild(gift, bubbleGift::kZOrder, bubbleGift::kTag);
}

void GameFlow::giftBoxPlayed(int level) { showWaitScene(level); }

// Makes the next scene but does not run it; that is left to the caller, who must expect null. The
// flag is read and not cleared here.
engine::Scene* GameFlow::afterWait(int level) {
    if (GlobalData::sharedGlobalData()->getGiftOrGame()) return scenes_->levelMapScene();
    engine::Scene* next = scenes_->levelScene(level);
    if (!next) engine::Log::error("wait scene: the level could not be started; back to the level map");
    return next;
}

void GameFlow::replayLevel(int level) {
    // Every way into a level passes its start dialog: the map opens it.
    GlobalData* global = GlobalData::sharedGlobalData();
    // Both flags must be set before the wait scene goes up: afterWait reads the second one to
    // return the map, and the first makes the map open the start dialog.
    global->setGiftShow(true);
    global->setGiftOrGame(true);
    UserData::sharedUserData()->setCurLevel(level);
    showWaitScene(level);
}

// Unlike replayLevel, it leaves the gift-show flag as it is.
void GameFlow::gotoLevelMap() {
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    showWaitScene(UserData::sharedUserData()->getCurLevel());
}

void GameFlow::goToNextLevel(int level) {
    const int levelFiles = UiConfig::getInstance()->getMaxConfigLevel(GlobalData::kLevelFileFormat);
    // With 100 level files and a levelCount of 80, level 79 leads to a replay of 80, while level
    // 80 gives 81 and opens the map. With 80 of both, level 80 stays 80 and is played again.
    const int next = level < levelFiles ? level + 1 : level;
    UserData::sharedUserData()->setCurLevel(next);
    if (next > UiConfig::getInstance()->levelCount) {
        openLevelMap();
        return;
    }
    replayLevel(next);
}

void GameFlow::showWaitScene(int level) {
    engine::Scene* wait = scenes_->waitScene(level);
    if (!wait) {
        engine::Log::warning("the wait scene could not be made; the screen stays");
        return;
    }
    engine::Director::getInstance().replaceScene(wait);
}

void GameFlow::openLevelMap() {
    engine::Scene* map = scenes_->levelMapScene();
    if (!map) {
        engine::Log::warning("leaving the level: no level map to go to; the level stays");
        return;
    }
    engine::Log::info("leaving the level for the level map");
    engine::Director::getInstance().replaceScene(map);
}
