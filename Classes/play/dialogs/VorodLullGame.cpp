/*
 * Runs the pause dialog from its opening sound to the message that leaves it. init loads the
 * layout, tags its widgets and leaves the buttons asleep; the end of the "Add" action wakes them.
 * onButton then tells the buttons apart by tag and sends the ones that leave the dialog through
 * close. The sliders and the colour-blind box act directly on the shared settings, so they need no
 * closing step and the dialog keeps no copy of those settings.
 */
#include "play/dialogs/VorodLullGame.h"

#include "board/ColourSymbols.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutActionManager.h"
#include "engine/ui/Slider.h"
#include "host/MobClickCpp.h"
#include "host/OpJni.h"
#include "play/dialogs/DialogButtonPress.h"
#include "play/LevelDialogMakers.h"
#include "play/dialogs/NativeAdPlacement.h"
#include "save/SoundControl.h"

namespace {

constexpr const char* kActions = "Paused_UI.ExportJson";
constexpr float kAdvertDelay = 0.5f;
// The slider tags are left out, so neither the listener loop in init nor enableButtons touches the
// sliders.
constexpr int kButtonTags[5] = {VorodLullGame::kMenuTag, VorodLullGame::kReplayTag, VorodLullGame::kResumeTag,
                                VorodLullGame::kColourBlindTag, VorodLullGame::kSettingsTag};

} // namespace

bool VorodLullGame::init(std::function<void()> onClosed) {
    if (!initDialog(200)) return false;
    onClosed_ = std::move(onClosed);
    SoundControl* sound = SoundControl::sharedSoundControl();
    sound->playEffect("target");
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    NativeAdPlacement::place(getLayoutRoot(), widget("paused_panel"), widget("Panel_btn_menu"), widget("btn_menu"), true);
    umeng::MobClickCpp::event("into_pause", "into_pause", 1);

    const auto handler = [this](engine::Widget* sender, engine::TouchEventType event) { onButton(sender, event); };
    tagWidget("btn_menu", kMenuTag);
    tagWidget("btn_restart", kReplayTag);
    tagWidget("btn_resume", kResumeTag);
    tagWidget("btn_settings", kSettingsTag);
    // The cast gives null when the widget is absent or of another type, so every later use of the
    // box tests it first; the two sliders are handled the same way.
    colourBlindBox_ = dynamic_cast<engine::CheckBox*>(tagWidget("CheckBox_colour_blind", kColourBlindTag));
    showColourBlindMode();
    for (int tag : kButtonTags) {
        if (engine::Widget* button = engine::Widget::seekByTag(getLayoutRoot(), tag)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(handler);
        }
    }
    musicSlider_ = dynamic_cast<engine::Slider*>(tagWidget("Slider_music", kMusicSliderTag));
    soundSlider_ = dynamic_cast<engine::Slider*>(tagWidget("Slider_sound", kSoundSliderTag));
    const auto slid = [this](engine::Slider* slider, int percent) { onSliderChanged(slider, percent); };
    if (musicSlider_) {
        // The position is set before the listener is attached, so the starting value cannot come
        // back through onSliderChanged.
        musicSlider_->setPercent(sound->GetIsSoundOn() ? kOnPercent : kOffPercent);
        musicSlider_->addPercentChangedListener(slid);
    }
    if (soundSlider_) {
        soundSlider_->setPercent(sound->GetIsMusicOn() ? kOnPercent : kOffPercent);
        soundSlider_->addPercentChangedListener(slid);
    }
    // Has to follow the tagging above, because enableButtons finds the buttons by tag.
    enableButtons(false);
    return true;
}

void VorodLullGame::onEnterTransitionDidFinish() {
    ModalDialog::onEnterTransitionDidFinish();
    engine::LayoutActionManager::getInstance().playAction(kActions, "Add", [this] {
        enableButtons(true);
        runAction(engine::Sequence::create(engine::DelayTime::create(kAdvertDelay),
                                           engine::CallFunc::create([] { OpJni::mustbeShowInterstitial(); })));
    });
}

void VorodLullGame::onEnter() {
    ModalDialog::onEnter();
    // The observer captures this, so onExit takes it off again before the base class leaves the
    // scene.
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref*) { showColourBlindMode(); }, ColourSymbols::kChangedMessage);
}

void VorodLullGame::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    ModalDialog::onExit();
}

void VorodLullGame::describeState(rapidjson::Value& out, Allocator& a) const {
    out.AddMember("buttonsEnabled", buttonsEnabled_, a);
    out.AddMember("answered", answered_, a);
    // -1 stands for a slider the layout did not provide.
    out.AddMember("musicSlider", musicSlider_ ? musicSlider_->getPercent() : -1, a);
    out.AddMember("soundSlider", soundSlider_ ? soundSlider_->getPercent() : -1, a);
    const char* box = !colourBlindBox_ ? "missing" : colourBlindBox_->isSelected() ? "selected" : "unselected";
    out.AddMember("colourBlindBox", rapidjson::StringRef(box), a);
}

void VorodLullGame::enableButtons(bool enabled) {
    // onButton tests this flag itself, besides the enabled state set on each widget.
    buttonsEnabled_ = enabled;
    for (int tag : kButtonTags) {
        if (engine::Widget* button = engine::Widget::seekByTag(getLayoutRoot(), tag)) button->setEnabled(enabled);
    }
}

void VorodLullGame::onSliderChanged(engine::Slider* slider, int percent) {
    if (!slider) return;
    // 50 counts as off and 51 as on, so a slider let go at 60 jumps to 84. Both ends lie on their
    // own side of 50, so a snapped value read again gives the same state.
    const bool on = percent > 50;
    slider->setPercent(on ? kOnPercent : kOffPercent);
    SoundControl* sound = SoundControl::sharedSoundControl();
    // Comparing with the stored setting makes a drag of many small changes switch and click only
    // when it crosses the middle.
    if (slider == musicSlider_ && on != sound->GetIsSoundOn()) {
        sound->SetIsSoundOn(on);
        sound->playEffect("btn");
    } else if (slider == soundSlider_ && on != sound->GetIsMusicOn()) {
        sound->SetIsMusicOn(on);
        sound->playEffect("btn");
    }
}

void VorodLullGame::onButton(engine::Widget* button, engine::TouchEventType event) {
    if (!button || answered_ || !buttonsEnabled_) return;
    if (!DialogButtonPress::feedback(button, event)) return;
    // This branch and the settings one return before answered_ is set, so the dialog goes on
    // taking presses.
    if (button->getTag() == kColourBlindTag) {
        ColourSymbols::setEnabled(!ColourSymbols::isEnabled());
        showColourBlindMode();
        return;
    }
    if (button->getTag() == kSettingsTag) {
        LevelDialogMakers::openControlsPage();
        return;
    }
    // Set before the "Remove" action starts, so a second press while it plays is ignored.
    answered_ = true;
    OpJni::hiddenNativeAd();
    switch (button->getTag()) {
    case kMenuTag: close("pause_menu_msg"); break;
    case kReplayTag: close("pause_replay_msg"); break;
    case kResumeTag:
        engine::LayoutActionManager::getInstance().playAction(kActions, "Remove", [this] { close("pause_continue_msg"); });
        break;
    default: break;
    }
}

// Derives the mark from the switch instead of toggling it, so a call after a press and another
// from the observer agree.
void VorodLullGame::showColourBlindMode() {
    // The box flips itself on a click; the stored switch is what it shows.
    if (colourBlindBox_) colourBlindBox_->setSelected(!ColourSymbols::isEnabled());
}

// The opener's callback runs first, then the dialog goes, then the message is posted. After
// closeDialog only the parameter is used and no member, so the posting does not depend on the
// dialog still existing.
void VorodLullGame::close(const std::string& message) {
    if (closed_) return;
    closed_ = true;
    if (onClosed_) onClosed_();
    closeDialog();
    engine::NotificationCenter::getInstance().postNotification(message);
}
