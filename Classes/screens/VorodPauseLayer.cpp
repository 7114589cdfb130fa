/*
 * Asks for a rating after a level and carries out the answer. init() notes whether the level was
 * lost and picks the matching pictures; onButton() filters touches and passes a completed press to
 * rate() or later(). Each of these sets closing_, raises the stored level and ends in close(),
 * which runs one of the two callbacks given at creation. rate() waits a second before that,
 * later() does not.
 */
#include "screens/VorodPauseLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SaturatingInt.h"
#include "engine/storage/SettingsStore.h"
#include "host/OpJni.h"
#include "play/dialogs/DialogButtonPress.h"
#include "save/GlobalData.h"

namespace {

const DialogButtonPress::Look kLook{0.8f, 1.f, 0.1f};

} // namespace

bool VorodPauseLayer::init(LeadOn leadOn) {
    if (!initDialog(200)) return false;
    leadOn_ = std::move(leadOn);
    if (!loadLayout(kLayout, 0)) return false;
    setTag(kTag);
    lost_ = !GlobalData::sharedGlobalData()->getGameWin();
    const auto handler = [this](engine::Widget* sender, engine::TouchEventType event) { onButton(sender, event); };
    for (const auto& [name, tag] : {std::pair{"btn_rate", kRateTag}, {"btn_close", kLaterTag}}) {
        if (engine::Widget* button = tagWidget(name, tag)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(handler);
        }
    }
    // Just one of the two picture groups shows: "reborn" after a loss, "rate" after a win.
    if (engine::Widget* reborn = widget("reborn")) reborn->setVisible(lost_);
    if (engine::Widget* rated = widget("rate")) rated->setVisible(!lost_);
    return true;
}

void VorodPauseLayer::describeState(rapidjson::Value& out, Allocator& a) const {
    out.AddMember("forRevive", lost_, a);
    out.AddMember("busy", busy_, a);
}

void VorodPauseLayer::onButton(engine::Widget* button, engine::TouchEventType event) {
    // busy_ holds off presses for half a second; closing_ holds them off for good once an answer
    // is given.
    if (!button || busy_ || closing_) return;
    if (!DialogButtonPress::feedback(button, event, kLook)) return;
    busy_ = true;
    if (button->getTag() == kRateTag) rate();
    if (button->getTag() == kLaterTag) later();
    // "Later" has closed the prompt: an action on a node off the scene never
    // runs and would keep the prompt, its layout and its pictures alive.
    if (!isRunning()) return;
    // After "rate" this unlocks at 0.5 s while the prompt stays until 1 s; in between closing_ is
    // what blocks a second answer.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBusySeconds),
                                       engine::CallFunc::create([this] { busy_ = false; })));
}

void VorodPauseLayer::rate() {
    if (closing_) return;
    closing_ = true;
    OpJni::callToMarket();
    // With nothing stored, the default 6 becomes 12; a stored 12 becomes 24.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey("HAVE_RATE", true);
    // A stored level at either end of the int range stays there.
    store.setIntegerForKey(kRateLevelKey,
                           engine::SaturatingInt::multiply(store.getIntegerForKey(kRateLevelKey, kDefaultRateLevel), 2));
    store.flush();
    // A loss leads to the revive callback, a win to the result.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRateCloseDelay),
                                       engine::CallFunc::create([this] { close(lost_); })));
}

void VorodPauseLayer::later() {
    if (closing_) return;
    closing_ = true;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // With nothing stored, 6 becomes 11.
    store.setIntegerForKey(kRateLevelKey,
                           engine::SaturatingInt::add(store.getIntegerForKey(kRateLevelKey, kDefaultRateLevel), 5));
    store.flush();
    // False even after a loss: declining leads to the result, not to a revive.
    close(false);
}

void VorodPauseLayer::close(bool revive) {
    // The level screen's revive removes the prompt by its tag; it goes first.
    closeDialog();
    const std::function<void()>& next = revive ? leadOn_.revive : leadOn_.showResult;
    // An empty callback is skipped, and the prompt has then simply closed.
    if (next) next();
}
