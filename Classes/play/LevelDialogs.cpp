/*
 * Opens the level's dialogs and decides when a pause may interrupt play. The pause dialog and item
 * shop are tracked by pointer, the tutorial and end dialogs by their tags on the level layer. The
 * back key and the move to the background share one blocking check and replace an open shop; the
 * pause button has its own checks, and all of them end in openPauseDialog().
 */
#include "play/LevelDialogs.h"

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "play/dialogs/DialogDump.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/dialogs/VorodLullGame.h"
#include "play/dialogs/VorodReborn.h"
#include "play/DizurevevLayer.h"
#include "play/LevelDialogMakers.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"

using engine::formatString;

namespace {

void playEffect(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

} // namespace

LevelDialogs::~LevelDialogs() {
    // Gives back the reference taken in addBuyUi() when the shop is still remembered as the level
    // goes away.
    if (itemShop_) itemShop_->release();
}

bool LevelDialogs::isTutorialRunning() const {
    // The end flag alone is not enough: DizurevevScene::init() clears it for every level, so a
    // level without tutorial steps would otherwise count as running one forever.
    return UiConfig::getInstance()->getHaveGuid(layer_.getLevel()) && !UserData::sharedUserData()->getIsYingdaoEnd();
}

bool LevelDialogs::isBackKeyBlocked() const {
    if (layer_.getEnd().getLevelEnding() || pause_ || isEndDialogUp()) return true;
    // isEndDialogUp() searches only the level layer, so a result dialog placed directly on the
    // running scene needs this second look.
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running && running->getChildByTag(DizurevevLayer::kResultDialogTag)) return true;
    return isTutorialRunning();
}

void LevelDialogs::keyBackClicked() {
    if (isBackKeyBlocked()) return;
    // Counted before the dialog is created, so a press counts even when creation fails; pauses
    // from the background are not counted.
    ++pauseRequests_;
    pauseInPlaceOfItemShop(true);
}

void LevelDialogs::pauseForBackground() {
    // As the back key, without its click: nobody is there to hear it.
    if (!isBackKeyBlocked()) pauseInPlaceOfItemShop(false);
}

void LevelDialogs::pauseInPlaceOfItemShop(bool click) {
    if (itemShop_) {
        // The shop is removed before its reference is released, so the pointer is still valid for
        // this call.
        itemShop_->removeFromParent();
        forgetItemShop();
    }
    openPauseDialog(click);
}

void LevelDialogs::pauseButtonPressed() {
    if (layer_.getLaveBubbleNum() <= 0 || !layer_.getEnd().isGoalOpen()) return;
    if (isTutorialRunning() || layer_.getEnd().getLevelEnding() || pause_) return;
    openPauseDialog(true);
}

void LevelDialogs::openPauseDialog(bool click) {
    if (click) playEffect("btn");
    // pause_ is not retained, so this callback has to clear it. While it is set, neither the back
    // key nor the button opens a second dialog.
    VorodLullGame* pause = VorodLullGame::create([this] { pause_ = nullptr; });
    if (!pause) {
        engine::Log::error(formatString("level %d: the pause dialog could not be opened", layer_.getLevel()));
        return;
    }
    pause_ = pause;
    layer_.addChild(pause, kPauseZOrder);
}

void LevelDialogs::addBuyUi(int skill) {
    playEffect("btn");
    // Stored before the shop is made, because the maker takes no argument that could name the
    // skill.
    GlobalData::sharedGlobalData()->setBuySkillType(skill);
    engine::Node* shop = LevelDialogMakers::makeItemShop();
    if (!shop) return;
    // The former shop is given up only once a new one exists, so a failed request leaves itemShop_
    // unchanged.
    forgetItemShop();
    shop->retain();
    itemShop_ = shop;
    layer_.addChild(shop, kItemShopZOrder);
}

void LevelDialogs::forgetItemShop() {
    if (!itemShop_) return;
    itemShop_->release();
    itemShop_ = nullptr;
}

void LevelDialogs::addTutorialIfAny() {
    // The tag check makes repeated calls harmless while an overlay is up.
    if (!UiConfig::getInstance()->getHaveGuid(layer_.getLevel()) || layer_.getChildByTag(kTutorialTag)) return;
    if (engine::Node* tutorial = LevelDialogMakers::makeTutorial(layer_.getLevel())) {
        layer_.addChild(tutorial, kTutorialZOrder, kTutorialTag);
    }
}

bool LevelDialogs::addEndDialog(engine::Node* dialog, int tag) {
    if (!dialog) return false;
    layer_.addChild(dialog, kEndZOrder, tag);
    return true;
}

bool LevelDialogs::isEndDialogUp() const {
    return layer_.getChildByTag(DizurevevLayer::kResultDialogTag) || layer_.getChildByTag(DizurevevLayer::kEndPromptTag);
}

void LevelDialogs::openResult(const LevelOutcome& outcome) {
    if (layer_.getChildByTag(DizurevevLayer::kResultDialogTag)) return;
    if (!addEndDialog(VorodFinallyGame::create(outcome), DizurevevLayer::kResultDialogTag)) {
        engine::Log::error(formatString("level %d: the result dialog could not be opened", layer_.getLevel()));
    }
}

bool LevelDialogs::openRatingPrompt() {
    return addEndDialog(LevelDialogMakers::makeRatingPrompt(), DizurevevLayer::kEndPromptTag);
}

bool LevelDialogs::openRevive(std::function<void()> buyRevive, std::function<LevelOutcome()> resultOnDecline) {
    return addEndDialog(VorodReborn::create(std::move(buyRevive), std::move(resultOnDecline)),
                        DizurevevLayer::kEndPromptTag);
}

void LevelDialogs::removeEndPrompt() {
    if (engine::Node* prompt = layer_.getChildByTag(DizurevevLayer::kEndPromptTag)) prompt->removeFromParent();
}

void LevelDialogs::refreshGold() {
    // The rating prompt uses the same tag, so the cast picks out the revive dialog; with another
    // prompt or none, nothing happens.
    if (auto* revive = dynamic_cast<VorodReborn*>(layer_.getChildByTag(DizurevevLayer::kEndPromptTag))) revive->shuaxin();
}

rapidjson::Value LevelDialogs::describe(rapidjson::Document::AllocatorType& allocator) const {
    return DialogDump::describe(&layer_, engine::Director::getInstance().getRunningScene(), allocator);
}
