/*
 * Offers the ways out of a lost level and carries out the chosen one. onButton plays the press
 * feedback and, after a short delay, passes the button's tag to act, which starts the video, buys
 * the revive, opens the free coins or puts up the result dialog. While the free-coins dialog is
 * open this one is only hidden, and the first shop message shows it again with shuaxin's fresh
 * figures. The observers for those messages live exactly as long as waitingForShop_ is set.
 */
#include "play/dialogs/VorodReborn.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "host/OpJni.h"
#include "play/dialogs/DialogButtonPress.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/HudWidgets.h"
#include "play/LevelDialogMakers.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"

namespace {

// Used for both looks and for the delay in onButton, so the action and the spring back stay in
// step when it is changed.
constexpr float kPressSeconds = 0.1f;
const DialogButtonPress::Look kButtonLook{0.8f, 1.f, kPressSeconds};
// The free button is drawn large and shown smaller.
const DialogButtonPress::Look kFreeLook{0.55f, 0.75f, kPressSeconds};
// Registering and unregistering both walk this one list, so a message added here is covered by
// both.
const char* const kShopMessages[] = {"shop_close_msg", "shop_999_msg", "shop_499_msg",
                                     "shop_1999_msg",  "shop_099_msg", "shop_4999_msg"};

} // namespace

bool VorodReborn::init(std::function<void()> buyRevive, std::function<LevelOutcome()> resultOnDecline) {
    if (!initDialog(200)) return false;
    buyRevive_ = std::move(buyRevive);
    resultOnDecline_ = std::move(resultOnDecline);
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    setTag(kTag);
    const auto handler = [this](engine::Widget* sender, engine::TouchEventType event) { onButton(sender, event); };
    for (const auto& [name, tag] : {std::pair{"btn_free", kFreeTag}, {"btn_close", kCloseTag},
                                    {"reborn_btn_buy", kBuyTag}, {"btn_coins", kCoinsTag}}) {
        // A button the layout lacks is skipped, and the others still work.
        if (engine::Widget* button = tagWidget(name, tag)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(handler);
        }
    }
    if (engine::Widget* free = widget("btn_free"); free && OpJni::callIsVideoReady()) free->setVisible(true);
    shuaxin();
    return true;
}

// The observers capture this, so none may outlive the dialog, even if it is destroyed without
// onExit having run.
VorodReborn::~VorodReborn() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

void VorodReborn::onExit() {
    stopWaitingForShop();
    ModalDialog::onExit();
}

// Reads the purse and the offers anew on each call and keeps nothing, so it has to be called again
// whenever either may have changed.
void VorodReborn::shuaxin() {
    const int coins = GlobalData::sharedGlobalData()->GetUserGold();
    // A negative purse is shown as 0; the price test below uses the real number.
    HudWidgets::setText(widget("AtlasLabel_coins"), std::to_string(std::max(coins, 0)));
    const bool videoReady = OpJni::callIsVideoReady();
    const bool coinsOnOffer = videoReady || OpJni::hasOffer();
    const auto enable = [](engine::Widget* button, bool enabled) {
        if (!button) return;
        button->setEnabled(enabled);
        button->setBright(enabled);
    };
    // The same test as in act: 10 coins are enough, 9 are not.
    enable(widget("reborn_btn_buy"), coins > kRevivePrice - 1);
    enable(widget("btn_free"), videoReady);
    enable(widget("btn_coins"), coinsOnOffer);
    if (engine::Widget* add = widget("btn_add")) add->setVisible(coinsOnOffer);
}

void VorodReborn::describeState(rapidjson::Value& out, Allocator& a) const {
    const auto enabled = [this](const char* name) {
        // A button counts as enabled here only if it is also visible, and a missing one counts as
        // disabled.
        const engine::Widget* button = getLayoutRoot() ? engine::Widget::seekByName(getLayoutRoot(), name) : nullptr;
        return button != nullptr && button->isEnabled() && button->isVisible();
    };
    out.AddMember("buyEnabled", enabled("reborn_btn_buy"), a);
    out.AddMember("freeEnabled", enabled("btn_free"), a);
    out.AddMember("coinsEnabled", enabled("btn_coins"), a);
    out.AddMember("waitingForShop", waitingForShop_, a);
}

void VorodReborn::onButton(engine::Widget* button, engine::TouchEventType event) {
    if (!button) return;
    const DialogButtonPress::Look& look = button->getTag() == kFreeTag ? kFreeLook : kButtonLook;
    if (!DialogButtonPress::feedback(button, event, look)) return;
    // The tag is copied so that the delayed action does not need the button pointer.
    const int tag = button->getTag();
    // The action waits for the spring back, which the feedback started.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPressSeconds),
                                       engine::CallFunc::create([this, tag] { act(tag); })));
}

void VorodReborn::act(int tag) {
    switch (tag) {
    case kFreeTag:
        // Stored before the video starts, so whatever runs during or after playback finds it set.
        // The dialog stays open.
        GlobalData::sharedGlobalData()->setfreeFuhuo(true);
        OpJni::callVideoPlay();
        break;
    case kCloseTag: {
        // A second press on close ends here, so resultOnDecline_ is asked at most once.
        if (declined_) return;
        declined_ = true;
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        // The outcome is asked for at the moment of declining, not when the dialog was made. The
        // result goes on the running scene and not on this dialog, which closes below whether or
        // not the result could be opened.
        VorodFinallyGame* result = VorodFinallyGame::create(resultOnDecline_ ? resultOnDecline_() : LevelOutcome());
        if (running && result) {
            running->addChild(result, VorodFinallyGame::kZOrder, VorodFinallyGame::kTag);
        } else {
            engine::Log::error("revive dialog: the result dialog could not be opened");
        }
        closeDialog();
        break;
    }
    case kBuyTag:
        // Checked again at the press, since the purse may have changed after the last shuaxin; too
        // few coins lead to the free-coins dialog instead.
        if (GlobalData::sharedGlobalData()->GetUserGold() > kRevivePrice - 1) {
            SoundControl::sharedSoundControl()->playEffect("buy");
            closeDialog();
            if (buyRevive_) buyRevive_();
            return;
        }
        openFreeCoins();
        break;
    case kCoinsTag: openFreeCoins(); break;
    default: break;
    }
}

void VorodReborn::openFreeCoins() {
    engine::Node* hud = getParent();
    // The tag lookup keeps a second free-coins dialog from being stacked on the first.
    if (!hud || hud->getChildByTag(kFreeCoinsTag)) return;
    engine::Node* freeCoins = LevelDialogMakers::makeFreeCoinsDialog();
    if (!freeCoins) return;
    SoundControl::sharedSoundControl()->playEffect("btn");
    setVisible(false);
    waitingForShop_ = true;
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    for (const char* message : kShopMessages) {
        centre.addObserver(this, [this](engine::Ref*) {
            setVisible(true);
            shuaxin();
            // Last, because it unregisters the very callback that is running.
            stopWaitingForShop();
        }, message);
    }
    // Added only after the observers are in place, so a message posted as early as its entering
    // the scene is heard.
    hud->addChild(freeCoins, kFreeCoinsZOrder, kFreeCoinsTag);
}

void VorodReborn::stopWaitingForShop() {
    // Lets both the shop callback and onExit call this, in either order; the later call does
    // nothing.
    if (!waitingForShop_) return;
    waitingForShop_ = false;
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    for (const char* message : kShopMessages) centre.removeObserver(this, message);
}
