/*
 * Pays the host's coin reward and shows it in a short popup over the running scene. init() fixes
 * the amount and takes over touches and keys; the first onEnter() starts two timers. The earlier
 * one runs pay() and then show(), the later one removes the layer. pay() finds its target through
 * the tags of the running scene's children and refreshes the screens there that show the gold.
 */
#include "screens/VorodCoinsLayer.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/OpJni.h"
#include "play/DizurevevLayer.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "screens/RunLayer.h"
#include "screens/VorodTask.h"

namespace {
// Left of the plate's centre sits the coin, right of it the amount.
constexpr float kCoinOffsetX = -80.f;
constexpr float kDigitsOffsetX = 25.f;
} // namespace

bool VorodCoinsLayer::init() {
    if (!Layer::init()) return false;
    // Copied once, so what is paid and what the plate shows stay the same number even if the
    // static changes later.
    amount_ = OpJni::_coinsReward;
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kCoinArmatureFile);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setClaimsEveryTouch(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void VorodCoinsLayer::onEnter() {
    Layer::onEnter();
    // The layer may enter more than once; without this flag a second enter would schedule the
    // payment again.
    if (started_) return;
    started_ = true;
    scheduleOnce([this](float) { payAndShow(); }, kPayDelay, "pay");
    // Both delays count from entering, so the plate stands for about 4 s (4.5 - 0.5).
    scheduleOnce([this](float) { removeFromParent(); }, kLifetime, "leave");
}

void VorodCoinsLayer::payAndShow() {
    // The result is kept for isPaid(); the popup appears with either outcome.
    paid_ = pay();
    show();
}

bool VorodCoinsLayer::pay() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    GlobalData* global = GlobalData::sharedGlobalData();
    // The level is tried first and returns, so the reward is added once even if both tags are
    // present. The gold is added before the refresh so that the screen reads the new sum; a
    // missing screen does not stop the payment.
    if (engine::Node* level = running ? running->getChildByTag(kLevelSceneTag) : nullptr) {
        global->AddUserGold(amount_);
        if (auto* screen = dynamic_cast<DizurevevLayer*>(level->getChildByTag(kLevelScreenTag))) screen->refreshGold();
        return true;
    }
    if (engine::Node* root = running ? running->getChildByTag(kRootTag) : nullptr) {
        global->AddUserGold(amount_);
        if (auto* map = dynamic_cast<RunLayer*>(root->getChildByTag(kLevelMapTag))) map->refreshShow();
        if (auto* dialog = dynamic_cast<VorodTask*>(root->getChildByTag(kFreeCoinsTag))) dialog->refresh();
        return true;
    }
    engine::Log::warning(engine::formatString("reward coins: %d coins not paid, neither a level nor the root scene runs", amount_));
    return false;
}

void VorodCoinsLayer::show() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 middle(visible.width / 2.f, visible.height / 2.f);
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadeOpacity)));

    plate_ = engine::Sprite::create(kBottomPicture);
    plate_->setPosition(middle);
    addChild(plate_);
    const engine::Size plate = plate_->getContentSize();
    engine::Sprite* coin = engine::Sprite::create(kCoinPicture);
    // Child positions are relative to the plate, so coin and digits scale with it. On a plate 400
    // wide the coin sits at x 120 and the digits at 225.
    coin->setPosition(plate.width / 2.f + kCoinOffsetX, plate.height / 2.f);
    plate_->addChild(coin);
    // ':' is the glyph after '9' in the font: it reads as a plus sign.
    engine::LabelAtlas* digits =
        engine::LabelAtlas::create(":" + std::to_string(amount_), kDigitFont, kDigitWidth, kDigitHeight, '0');
    digits->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    digits->setPosition(plate.width / 2.f + kDigitsOffsetX, plate.height / 2.f);
    plate_->addChild(digits);

    // Without the armature the popup goes on with only the plate and the sound.
    if (engine::Armature* burst = engine::Armature::create("tx_coin")) {
        burst->setPosition(middle);
        addChild(burst, kCoinBurstZOrder);
        burst->getAnimation()->play("tx_coin_add");
    }

    plate_->setScale(0.f);
    // The plate grows to 1.3, is squashed wide (1.5 by 1.1), stretched tall (1.1 by 1.5) and
    // settles at 1.3, in 0.5 s altogether.
    plate_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.1f, 1.5f, 1.1f),
        engine::ScaleTo::create(0.1f, 1.1f, 1.5f), engine::ScaleTo::create(0.2f, 1.3f)));
    // This delay starts in show(), so the sound comes about 0.8 s after the layer entered.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSoundDelay), engine::CallFunc::create([] {
        SoundControl::sharedSoundControl()->playEffect("buy");
    })));
}
