/*
 * Builds the main menu and turns its buttons and check boxes into actions. init() loads the
 * layout, tags the widgets and sets the boxes from the stored settings; onEnter() unlocks the main
 * buttons and subscribes to messages. A touch goes to buttonTouched(), which sets busy_, lets the
 * button spring back and then calls runAction() with its tag. busy_ is shared by all these
 * widgets, so one action runs at a time.
 */
#include "screens/VorodWeclome.h"

#include "board/ColourSymbols.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "host/MobClickCpp.h"
#include "host/OpJni.h"
#include "save/SoundControl.h"
#include "save/UserData.h"
#include "screens/ControlsPage.h"
#include "screens/LoadingBackdrop.h"
#include "screens/UiDelegate.h"
#include "screens/UIUtil.h"

namespace {

// setMainTouches() locks and unlocks just these three; the boxes and the settings button are not
// affected.
const char* const kMainButtons[] = {"btn_play", "btn_like", "btn_share"};
const char* const kAwakenKey = "main_menu_reward_awaken";
constexpr float kIconGap = 10.f;
constexpr float kIconLift = 1.5f;
constexpr float kIconX = 0.75f;

} // namespace

bool VorodWeclome::init() {
    if (!Layer::init()) return false;
    umeng::MobClickCpp::startLevel("03");
    engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(kLayoutFile);
    if (!root) return false;
    // Added before the layout so that it lies behind it.
    addChild(LoadingBackdrop::createFilling(kBackground));
    ui_ = engine::UILayer::create();
    ui_->setName(kLayoutFile);
    ui_->addWidget(root);
    UIUtil::getInstance()->fitLayout(ui_, UIUtil::Pin::Centre);
    addChild(ui_);

    const struct {
        const char* name;
        int tag;
    } widgets[] = {{"btn_play", kPlayTag},         {"btn_like", kLikeTag},          {"btn_share", kShareTag},
                   {"CheckBox_music", kMusicTag},  {"CheckBox_sound", kSoundTag},
                   {"CheckBox_colourblind", kColourBlindTag}, {"btn_settings", kSettingsTag}};
    for (const auto& entry : widgets) {
        engine::Widget* widget = getWidget(entry.name);
        // A widget the layout lacks is passed over, and the menu works without it.
        if (!widget) continue;
        widget->setTag(entry.tag);
        widget->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouched(sender, event); });
    }
    // A box shows "selected" while its sound is off.
    UserData* user = UserData::sharedUserData();
    // The names cross over: the sound box follows the "music" setting and the music box the
    // "sound" setting. runAction() crosses them in the same way, so both places must change
    // together.
    if (auto* sound = dynamic_cast<engine::CheckBox*>(getWidget("CheckBox_sound"))) sound->setSelected(!user->GetIsMusicOn());
    if (auto* music = dynamic_cast<engine::CheckBox*>(getWidget("CheckBox_music"))) music->setSelected(!user->GetIsSoundOn());
    showColourBlindMode();

    placePromotionIcon();
    // The main buttons stay locked until onEnter().
    setMainTouches(false);
    user->setCurLevel(0);
    return true;
}

void VorodWeclome::showColourBlindMode() {
    if (auto* shapes = dynamic_cast<engine::CheckBox*>(getWidget("CheckBox_colourblind"))) {
        // Inverted like the other boxes: selected means the mode is off.
        shapes->setSelected(!ColourSymbols::isEnabled());
    }
}

engine::Widget* VorodWeclome::getWidget(const char* name) const { return ui_ ? ui_->getWidgetByName(name) : nullptr; }

void VorodWeclome::setMainTouches(bool enabled) {
    for (const char* name : kMainButtons)
        if (engine::Widget* widget = getWidget(name)) widget->setTouchEnabled(enabled);
}

void VorodWeclome::placePromotionIcon() {
    if (!OpJni::hasIcon()) return;
    engine::Widget* like = getWidget("btn_like");
    if (!like) return;
    const float h = like->getContentSize().height * like->getScaleY();
    const float y = like->getPositionY();
    const float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
    // The icon is placed in fractions of the visible height. With a height of 1000 and a button
    // 100 high at y 200, t is 0.1 and the last argument is 1 - 310/1000 - 0.15 = 0.54. Subtracting
    // from 1 turns a height counted from the bottom into one counted from the top, and the lift
    // moves the icon up by one and a half times its size.
    const float t = h / visibleHeight;
    OpJni::showIcon(t, t, kIconX, 1.f - (y + h + kIconGap) / visibleHeight - kIconLift * t);
}

void VorodWeclome::onEnter() {
    Layer::onEnter();
    // The end of the free-coins dialog also unlocks this menu's widgets.
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref*) { busy_ = false; }, "free_coins_close_msg");
    // The mode can change while the menu is up, and the box then has to follow it.
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref*) { showColourBlindMode(); }, ColourSymbols::kChangedMessage);
    setMainTouches(true);
    // The callback captures nothing of the menu, unlike the two observers above, which onExit()
    // has to remove.
    scheduleOnce([](float) { OpJni::callStartRewardAwaken(); }, kRewardAwakenDelay, kAwakenKey);
}

void VorodWeclome::onExit() {
    umeng::MobClickCpp::finishLevel("03");
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    Layer::onExit();
}

void VorodWeclome::buttonTouched(engine::Widget* widget, engine::TouchEventType event) {
    // While an action is pending, touches on all widgets are dropped, whatever their phase.
    if (busy_ || !widget) return;
    switch (event) {
    case engine::TouchEventType::Began: widget->runAction(engine::ScaleTo::create(kPressSeconds, kPressedScale)); break;
    case engine::TouchEventType::Canceled: widget->runAction(engine::ScaleTo::create(kPressSeconds, 1.f)); break;
    case engine::TouchEventType::Ended: {
        SoundControl::sharedSoundControl()->playEffect("btn");
        busy_ = true;
        const int tag = widget->getTag();
        // The action waits until the button is back at full size. The inner call is this class's
        // own runAction(int), not the engine's method of the same name used on the widget.
        widget->runAction(engine::Sequence::create(engine::ScaleTo::create(kPressSeconds, 1.f),
                                                   engine::CallFunc::create([this, tag] { runAction(tag); })));
        break;
    }
    case engine::TouchEventType::Moved: break;
    }
}

void VorodWeclome::runAction(int tag) {
    SoundControl* sound = SoundControl::sharedSoundControl();
    switch (tag) {
    case kPlayTag:
        // Busy stays set: the root replaces this menu.
        if (delegate_) {
            delegate_->removeThisNode(kPlayTag, this);
        } else {
            // Without a delegate the menu just removes itself.
            removeFromParentAndCleanup(true);
        }
        return;
    case kLikeTag: OpJni::callToMarket(); break;
    case kShareTag: OpJni::callShare(); break;
    // Crossed on purpose of matching init(): the music tag switches the "sound" setting, the sound
    // tag the "music" one.
    case kMusicTag: sound->SetIsSoundOn(!sound->GetIsSoundOn()); break;
    case kSoundTag: sound->SetIsMusicOn(!sound->GetIsMusicOn()); break;
    case kColourBlindTag: ColourSymbols::setEnabled(!ColourSymbols::isEnabled()); break;
    case kSettingsTag: ControlsPage::open(); break;
    default: break;
    }
    // Reached by every case except play, so the menu takes the next press.
    busy_ = false;
}
