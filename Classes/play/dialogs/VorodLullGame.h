#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "play/dialogs/ModalDialog.h"

namespace engine {
class CheckBox;
class Slider;
}

// The pause dialog of a level: resume, replay, back to the map, and the two
// sound sliders. Its buttons wake only when the layout's "Add" action has
// ended. Menu and replay post "pause_menu_msg" / "pause_replay_msg" and
// close at once; resume plays "Remove" first, then posts
// "pause_continue_msg" and closes. Only the first press counts.
//
// A slider stands at 84 % while its setting is on and 15 % while off; a
// move snaps it to one end (50 % or below is off) and switches the setting
// when the snapped state differs. "Slider_music" is the background music
// (SoundControl's "sound" switch), "Slider_sound" the effects ("music").
//
// "CheckBox_colour_blind" switches the colour-blind shapes (ColourSymbols)
// and leaves the dialog open; the level redraws its board at once. As on the
// main menu, the box is selected (barred) while the shapes are off. It wakes
// with the buttons. "btn_settings" opens the controls page over the dialog,
// which stays open under it; the box follows a switch made there.
class VorodLullGame : public ModalDialog {
public:
    static constexpr int kZOrder = 21;
    static constexpr int kLayoutZOrder = 21;
    static constexpr int kMenuTag = 2021;
    static constexpr int kReplayTag = 2022;
    static constexpr int kResumeTag = 2023;
    static constexpr int kMusicSliderTag = 2024;
    static constexpr int kSoundSliderTag = 2025;
    static constexpr int kColourBlindTag = 2026;
    static constexpr int kSettingsTag = 2027;
    static constexpr int kOnPercent = 84;
    static constexpr int kOffPercent = 15;
    static constexpr const char* kLayout = "UI/Paused_UI.ExportJson";

    // onClosed runs when a button closes the dialog, so its opener forgets it.
    static VorodLullGame* create(std::function<void()> onClosed) {
        return engine::createRef<VorodLullGame>(std::move(onClosed));
    }
    bool init(std::function<void()> onClosed);
    const char* getClassName() const override { return "VorodLullGame"; }

    void onEnterTransitionDidFinish() override;
    void onEnter() override;
    void onExit() override;

    void onButton(engine::Widget* button, engine::TouchEventType event);
    // A slider's percent changed (by the finger).
    void onSliderChanged(engine::Slider* slider, int percent);

    // The buttons take presses ("Add" has ended).
    bool areButtonsEnabled() const { return buttonsEnabled_; }
    bool isAnswered() const { return answered_; }
    engine::Slider* getMusicSlider() const { return musicSlider_; }
    engine::Slider* getSoundSlider() const { return soundSlider_; }
    engine::CheckBox* getColourBlindBox() const { return colourBlindBox_; }

protected:
    void describeState(rapidjson::Value& out, Allocator& allocator) const override;

private:
    void enableButtons(bool enabled);
    void close(const std::string& message);
    // Shows the box barred while the shapes are off.
    void showColourBlindMode();

    std::function<void()> onClosed_;
    engine::Slider* musicSlider_ = nullptr;
    engine::Slider* soundSlider_ = nullptr;
    engine::CheckBox* colourBlindBox_ = nullptr;
    bool buttonsEnabled_ = false;
    bool answered_ = false;
    bool closed_ = false;
};
