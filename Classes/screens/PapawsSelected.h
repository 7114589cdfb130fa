#pragma once
#include <array>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class OneScene;

namespace engine {
class Armature;
class UILayer;
} // namespace engine

// The level start dialog over the level map: the level number, its stars,
// its goal with picture and hint, and three pre-level boosts with their
// stocks. A boost with stock switches on and off; one without leads to the
// item shop. Play consumes one of each boost switched on, records the
// choice for the level screen and starts the level through the map's
// message; Close goes back to the map. Nothing takes touches until the
// entry action has played, and while the dialog is up it keeps every touch
// from the map behind it.
class PapawsSelected : public engine::Layer {
public:
    static constexpr int kSlots = 3;
    static constexpr const char* kLayoutFile = "UI/LevelSelectUi_1.json";
    static constexpr const char* kLayoutName = "LevelSelectUi_1.json";
    static constexpr const char* kWhirlFile = "tx_effect/UILevel_whirl/UILevel_whirl.ExportJson";
    static constexpr const char* kWhirlArmature = "UILevel_whirl";
    static constexpr int kUiZOrder = 18;
    static constexpr std::array<int, kSlots> kBuyTags{2051, 2052, 2053};
    static constexpr int kPlayTag = 2054;
    static constexpr int kCloseTag = 2055;
    static constexpr std::array<int, kSlots> kIconTags{2056, 2057, 2058};
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kPressedScale = 0.8f;
    static constexpr float kCloseShrink = 0.2f;
    // Ahead of every menu and list of the map, and of the dialog's own
    // touch guard.
    static constexpr int kUiTouchPriority = -130;
    static constexpr int kGuardTouchPriority = -129;

    // The dialog for that level; null when the layout cannot be read.
    static PapawsSelected* create(int level) { return engine::createRef<PapawsSelected>(level); }
    bool init(int level);
    const char* getClassName() const override { return "PapawsSelected"; }
    void setMainScene(OneScene* scene) { mainScene_ = scene; }

    void refreshShow();
    // Play: one unit of each boost switched on is used, and the three
    // choices go to GlobalData for the level screen.
    void handData();

    void levelSelectedBtCallback(engine::Widget* widget, engine::TouchEventType event);
    void selectedUseSkillCallback(engine::Widget* widget, engine::TouchEventType event);

    void onEnter() override;
    void onExit() override;
    // The guard: every touch on the dialog stops here.

    int getLevel() const { return level_; }
    // The level's goal key and the hint shown under its picture.
    const std::string& getGoalKey() const { return goalKey_; }
    const std::string& getGoalHint() const { return goalHint_; }
    engine::UILayer* getUiLayer() const { return ui_; }
    int getStock(int slot) const { return stocks_[slot]; }
    bool isSwitchedOn(int slot) const { return switchedOn_[slot]; }
    int getSkillNumber(int slot) const { return skills_[slot]; }
    int getLastButton() const { return lastButton_; }
    // The eight buttons and icons take touches (after the entry action).
    bool isTouchable() const { return touchable_; }

private:
    engine::Widget* widget(const char* name) const;
    void setButtonsTouchable(bool touchable);
    void scaleAction(engine::Widget* widget, engine::TouchEventType event);
    void loadSlots();
    void showGoal();
    // Asks for the item shop for the slot's skill and goes.
    void requestShop(int slot);
    // Tells the map this dialog is gone, then removes it.
    void removeDialog();

    int level_ = 0;
    std::string goalKey_;
    std::string goalHint_;
    engine::UILayer* ui_ = nullptr;
    OneScene* mainScene_ = nullptr;
    std::array<engine::Widget*, kSlots> icons_{};
    std::array<engine::Widget*, kSlots> buyButtons_{};
    std::array<engine::Armature*, kSlots> whirls_{};
    std::array<int, kSlots> skills_{};
    std::array<float, kSlots> slotScales_{1.f, 1.f, 1.f};
    std::array<int, kSlots> stocks_{};
    std::array<bool, kSlots> switchedOn_{};
    engine::Widget* playButton_ = nullptr;
    engine::Widget* closeButton_ = nullptr;
    float closeScale_ = 1.f;
    int lastButton_ = -1;
    bool touchable_ = false;
};
