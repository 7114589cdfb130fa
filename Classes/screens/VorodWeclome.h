#pragma once
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class UiDelegate;

namespace engine {
class UILayer;
}

// The main menu: Play, the store page, share, the two sound switches, the
// colour-symbols switch and the controls page over the main background. One press at a time: while a press is handled
// (busy) further presses are ignored; Play leaves it set, as the menu is
// replaced. Play, like and share take touches only once the menu is on
// screen. Building it sets curLevel to 0 (the map then opens at the
// unlocked level) and starts the analytics level "03", which ends when the
// menu leaves the screen.
class VorodWeclome : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "UI/Main_UI.ExportJson";
    static constexpr const char* kBackground = "other/bg_main.jpg";
    static constexpr int kPlayTag = 19991;
    static constexpr int kLikeTag = 19993;
    static constexpr int kShareTag = 19995;
    static constexpr int kMusicTag = 19997;
    static constexpr int kSoundTag = 19998;
    static constexpr int kColourBlindTag = 19999;
    static constexpr int kSettingsTag = 19990;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kPressedScale = 0.8f;
    static constexpr float kRewardAwakenDelay = 1.f;

    // Null when the layout cannot be read.
    static VorodWeclome* create() { return engine::createRef<VorodWeclome>(); }
    bool init() override;
    const char* getClassName() const override { return "VorodWeclome"; }

    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    void onEnter() override;
    void onExit() override;

    bool isBusy() const { return busy_; }
    engine::UILayer* getUiLayer() const { return ui_; }
    engine::Widget* getWidget(const char* name) const;

private:
    void buttonTouched(engine::Widget* widget, engine::TouchEventType event);
    void runAction(int tag);
    void placePromotionIcon();
    void setMainTouches(bool enabled);
    // The colour-symbols box as the stored switch is (the controls page
    // switches it too).
    void showColourBlindMode();

    UiDelegate* delegate_ = nullptr;
    engine::UILayer* ui_ = nullptr;
    bool busy_ = false;
};
