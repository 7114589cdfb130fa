/*
 * Takes the root layer from loading to its screens. init puts up the loading picture and starts
 * two timers: one runs the blocking load once, the other polls until isLoaded_ is set and then
 * shows the screen picked by startUi_. After that, button codes arrive in removeThisNode and the
 * back key in keyBackClicked, and both swap the main menu and the level map. mainMenu_, levelMap_
 * and freeCoinsDialog_ also serve as the state: a null pointer means that screen is not up.
 */
#include "screens/OneScene.h"

#include <string>
#include <vector>

#include "content/AnimationFileList.h"
#include "content/DownVorod.h"
#include "content/NewBData.h"
#include "content/UpBubble.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "host/OpJni.h"
#include "save/SoundControl.h"
#include "save/UserData.h"
#include "screens/ControlsPage.h"
#include "screens/bubbleGift.h"
#include "screens/LoadingBackdrop.h"
#include "screens/RunLayer.h"
#include "screens/VorodTask.h"
#include "screens/VorodWeclome.h"

namespace {

const char* const kPollKey = "one_scene_load_poll";
const char* const kLoadKey = "one_scene_load";

// Effects no table row names, in the order they are registered.
const char* const kFixedAnimationFiles[] = {
    "tx_effect/tx_maoqiu_hong/tx_maoqiu_hong.ExportJson",   "tx_effect/tx_maoqiu_huang/tx_maoqiu_huang.ExportJson",
    "tx_effect/tx_maoqiu_lan/tx_maoqiu_lan.ExportJson",     "tx_effect/tx_fireball/tx_fireball.ExportJson",
    "tx_effect/tx_zhadan/tx_zhadan.ExportJson",             "tx_effect/tx_caiqiu/tx_caiqiu.ExportJson",
    "tx_effect/tx_tube/tx_tube.ExportJson",                 "tx_effect/tx_shandianEnd/tx_shandianEnd.ExportJson",
    "tx_effect/tx_glowEnd/tx_glowEnd.ExportJson",           "tx_effect/lightball/lightball.ExportJson",
    "tx_effect/tx_coin/tx_coin.ExportJson",
};

// Adds up the results of the calls, so a file that reports false counts as 0 and the loop still
// goes on to the next.
int registerFiles(const std::vector<std::string>& files) {
    int registered = 0;
    for (const std::string& file : files) registered += engine::ArmatureDataManager::getInstance().addArmatureFileInfo(file);
    return registered;
}

} // namespace

engine::Scene* OneScene::scene(int startUi) {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be built, the caller still gets a scene, only an empty one.
    if (OneScene* root = create(startUi)) scene->addChild(root);
    return scene;
}

OneScene* OneScene::findRunning() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    // Searches only the scene's direct children. The cast gives null if a node of another type
    // carries the same tag.
    return running ? dynamic_cast<OneScene*>(running->getChildByTag(kTag)) : nullptr;
}

bool OneScene::init(int startUi) {
    if (!Layer::init()) return false;
    startUi_ = startUi;
    isLoaded_ = false;
    mainMenu_ = nullptr;
    levelMap_ = nullptr;
    freeCoinsDialog_ = nullptr;
    addChild(LoadingBackdrop::create(), 0, kLoadingTag);
    schedule([this](float) { loadFinishedCall(); }, kPollKey, kPollSeconds);
    setKeypadEnabled(true);
    setTag(kTag);
    // Loading blocks, so it is put off by 0.2 s: run inside init, it would be over before this
    // layer had drawn a frame. Polls that come earlier find isLoaded_ false and return.
    scheduleOnce([this](float) { doLoadJson(); }, kLoadDelaySeconds, kLoadKey);
    return true;
}

int OneScene::doLoadJson() {
    NewBData* bubbles = NewBData::SharedBubbleDate();
    // The tables are shared objects and may already be filled by an earlier root layer, so each is
    // read only if needed. The armature registration below runs on every call.
    if (!bubbles->isLoaded()) bubbles->initData();
    DownVorod* tiles = DownVorod::SharedDownDate();
    if (!tiles->isLoaded()) tiles->initData();
    UpBubble* covers = UpBubble::SharedUpDate();
    if (!covers->isLoaded()) covers->initData();

    int registered = 0;
    // The file names come from the table rows, so the three tables must be filled before these
    // loops.
    for (const BUBBLE_DATA& record : bubbles->GetBubbleDate()) registered += registerFiles(AnimationFileList::forRecord(record));
    for (const Down_Ddata& record : tiles->GetDownDate()) registered += registerFiles(AnimationFileList::forRecord(record));
    for (const Up_Ddata& record : covers->GetUpDate()) registered += registerFiles(AnimationFileList::forRecord(record));
    for (const char* file : kFixedAnimationFiles) registered += registerFiles({file});

    SoundControl::sharedSoundControl()->playBackgroundMusic(SoundControl::musicEntryName, true);
    // Set after everything else, because the poll goes by this flag alone when it decides to build
    // the start screen.
    isLoaded_ = true;
    return registered;
}

void OneScene::loadFinishedCall() {
    if (!isLoaded_) return;
    // Stops the poll as well; otherwise it would add another start screen 0.1 s later.
    unscheduleAllCallbacks();
    removeChildByTag(kLoadingTag, true);
    switch (startUi_) {
    case kMainMenu: showMainMenu(); break;
    case kLevelMap: showLevelMap(); break;
    case kLevelStart:
        showLevelMap();
        // The start dialog is opened through the map, so the map has to be built first. If that
        // failed, the root stays empty.
        if (levelMap_) levelMap_->addSelectedLayer(UserData::sharedUserData()->getCurLevel());
        break;
    default: engine::Log::warning(engine::formatString("root scene: no start screen %d; the root stays empty", startUi_));
    }
}

void OneScene::showMainMenu() {
    // A failed create leaves the pointer null, which keyBackClicked takes as no screen shown.
    mainMenu_ = VorodWeclome::create();
    if (!mainMenu_) return;
    mainMenu_->setDelegate(this);
    addChild(mainMenu_);
}

void OneScene::showLevelMap() {
    levelMap_ = RunLayer::create();
    if (!levelMap_) return;
    levelMap_->setMainScene(this);
    levelMap_->setDelegate(this);
    addChild(levelMap_);
}

void OneScene::removeThisNode(int code, engine::Node* /*node*/) {
    // The code alone picks the action, and an unlisted code does nothing. Each removed node's
    // pointer is set to null at once, since the removal may destroy the node.
    switch (code) {
    case kPlayCode:
        OpJni::hiddenIcon();
        if (mainMenu_) mainMenu_->removeFromParentAndCleanup(true);
        mainMenu_ = nullptr;
        showLevelMap();
        break;
    case kMapBackCode:
        if (levelMap_) levelMap_->removeFromParentAndCleanup(true);
        levelMap_ = nullptr;
        showMainMenu();
        break;
    case kFreeCoinsCode:
        // One dialog at a time: a second tap while it opens finds it there.
        if (!getChildByTag(VorodTask::kTag)) {
            VorodTask* dialog = VorodTask::create();
            dialog->setDelegate(this);
            addChild(dialog, kFreeCoinsZOrder);
            freeCoinsDialog_ = dialog;
        }
        break;
    case kFreeCoinsCloseCode:
        // A repeated close code finds null here and does nothing.
        if (freeCoinsDialog_) freeCoinsDialog_->removeFromParentAndCleanup(true);
        freeCoinsDialog_ = nullptr;
        break;
    default: break;
    }
}

void OneScene::keyBackClicked() {
    // The controls page takes the back key itself: it closes and nothing else.
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene && scene->getChildByTag(ControlsPage::kTag)) return;
    SoundControl::sharedSoundControl()->playEffect("btn");
    // With no screen shown (a start screen that could not be built) the
    // host is asked too, so the player is never stuck on an empty root.
    if (mainMenu_ || (!levelMap_ && isLoaded_)) {
        // With the free-coins dialog open, the press gives only the click sound: it neither
        // reaches the host nor closes the dialog.
        if (!freeCoinsDialog_) OpJni::callOnBackPressed();
        return;
    }
    if (!levelMap_ || freeCoinsDialog_) return;
    // The order decides what one press closes: first the gift box, then whatever the map's
    // closelayer handles. Only when that returns false does the map give way to the main menu.
    if (auto* gift = scene ? dynamic_cast<bubbleGift*>(scene->getChildByTag(kGiftBoxTag)) : nullptr) {
        gift->closeGift();
        return;
    }
    if (levelMap_->closelayer(nullptr)) return;
    levelMap_->removeFromParentAndCleanup(true);
    levelMap_ = nullptr;
    // Clears whatever else still lies on the root, so the menu starts on an empty layer. No dialog
    // pointer is left behind, as freeCoinsDialog_ was tested to be null above.
    removeAllChildren(true);
    showMainMenu();
}

void OneScene::onExit() {
    Layer::onExit();
    // Emptied after the base class has handled the exit; layouts and pictures needed later have to
    // be read again.
    engine::LayoutReader::getInstance().purge();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::TextureCache::getInstance().removeUnusedTextures();
}
