#include "play/LevelDialogs.h"

#include "content/SoundControl.h"
#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingInt.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "host/OpJni.h"
#include "play/DizurevevLayer.h"
#include "play/LevelDialogMakers.h"
#include "play/LossOfferChoice.h"
#include "play/dialogs/DialogDump.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/dialogs/VorodLullGame.h"
#include "play/dialogs/VorodReborn.h"
#include "save/GlobalData.h"
#include "save/UserData.h"

using engine::formatString;

namespace {

constexpr const char* kOffersKey = "GAME_RESURRECTION";

void playEffect(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

} // namespace

LevelDialogs::~LevelDialogs() {
    if (itemShop_) itemShop_->release();
}

bool LevelDialogs::isTutorialRunning() const {
    return UiConfig::getInstance()->getHaveGuid(layer_.getLevel()) && !UserData::sharedUserData()->getIsYingdaoEnd();
}

bool LevelDialogs::isBackKeyBlocked() const {
    if (layer_.getLevelEnding() || pause_) return true;
    if (layer_.getChildByTag(DizurevevLayer::kResultDialogTag) || layer_.getChildByTag(DizurevevLayer::kEndPromptTag)) {
        return true;
    }
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running && running->getChildByTag(DizurevevLayer::kResultDialogTag)) return true;
    return isTutorialRunning();
}

void LevelDialogs::keyBackClicked() {
    if (isBackKeyBlocked()) return;
    ++pauseRequests_;
    if (itemShop_) {
        itemShop_->removeFromParent();
        forgetItemShop();
    }
    openPauseDialog();
}

void LevelDialogs::pauseButtonPressed() {
    if (layer_.getLaveBubbleNum() <= 0 || layer_.getGainGoalNumber() >= layer_.getGoalNumber()) return;
    if (isTutorialRunning() || layer_.getLevelEnding() || pause_) return;
    openPauseDialog();
}

void LevelDialogs::openPauseDialog() {
    playEffect("btn");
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
    GlobalData::sharedGlobalData()->setBuySkillType(skill);
    engine::Node* shop = LevelDialogMakers::makeItemShop();
    if (!shop) return;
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

void LevelDialogs::toWinlayer() {
    if (layer_.getChildByTag(DizurevevLayer::kResultDialogTag)) return;
    if (!addEndDialog(VorodFinallyGame::create(), DizurevevLayer::kResultDialogTag)) {
        engine::Log::error(formatString("level %d: the result dialog could not be opened", layer_.getLevel()));
    }
}

void LevelDialogs::toRatingPrompt() {
    // Without a prompt the level still ends in its result.
    if (!addEndDialog(LevelDialogMakers::makeRatingPrompt(), DizurevevLayer::kEndPromptTag)) toWinlayer();
}

LevelOutcome::Dialog LevelDialogs::setAddBubblePannelVisible(bool show) {
    using Dialog = LevelOutcome::Dialog;
    if (layer_.getChildByTag(DizurevevLayer::kResultDialogTag) || layer_.getChildByTag(DizurevevLayer::kEndPromptTag)) {
        return Dialog::None;
    }
    if (!show) return Dialog::None;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (store.getIntegerForKey(kOffersKey, 0) != 0) {
        toWinlayer();
        return Dialog::Result;
    }
    store.setIntegerForKey(kOffersKey, engine::SaturatingInt::add(store.getIntegerForKey(kOffersKey, 0), 1));
    layer_.clearUsedGameOver();
    const uint32_t r = LossOfferChoice::draw();
    const bool rated = store.getBoolForKey("HAVE_RATE", false);
    if (LossOfferChoice::choose(rated, layer_.getLevel(), OpJni::callIsVideoReady(), r) == LossOfferChoice::Dialog::RatingPrompt) {
        if (addEndDialog(LevelDialogMakers::makeRatingPrompt(), DizurevevLayer::kEndPromptTag)) return Dialog::RatingPrompt;
    }
    DizurevevLayer* layer = &layer_;
    if (addEndDialog(VorodReborn::create([layer] { layer->add3Bubble(false); }), DizurevevLayer::kEndPromptTag)) {
        return Dialog::Revive;
    }
    engine::Log::error(formatString("level %d: no revive offer could be opened; the result follows", layer_.getLevel()));
    toWinlayer();
    return Dialog::Result;
}

void LevelDialogs::removeEndPrompt() {
    if (engine::Node* prompt = layer_.getChildByTag(DizurevevLayer::kEndPromptTag)) prompt->removeFromParent();
}

void LevelDialogs::refreshGold() {
    if (auto* revive = dynamic_cast<VorodReborn*>(layer_.getChildByTag(DizurevevLayer::kEndPromptTag))) revive->shuaxin();
}

rapidjson::Value LevelDialogs::describe(rapidjson::Document::AllocatorType& allocator) const {
    return DialogDump::describe(&layer_, engine::Director::getInstance().getRunningScene(), allocator);
}
