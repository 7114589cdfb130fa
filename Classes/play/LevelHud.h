#pragma once
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/ui/Widget.h"
#include "play/ButtonPressFeedback.h"
#include "play/ComboPresenter.h"
#include "play/HudSkillBar.h"
#include "play/HudWidgets.h"
#include "play/JarPayouts.h"
#include "play/StarProgress.h"

class DizurevevLayer;

namespace engine {
class Armature;
class LabelAtlas;
class Sprite;
class UILayer;
} // namespace engine

// The HUD presentation of a level: the UI layer with the level's layout, the
// score, stars and bar, goal progress and icon, skill stocks, the shots-left
// number beside the launcher, the floating score labels and the combo
// banners. It mirrors the level's state and keeps none of the rules; the
// level layer owns it and hands it out (getHud). The pause button and the
// buy buttons open their dialogs from here.
class LevelHud {
public:
    // The level caption's catalogue text, with the level number for {level}.
    static constexpr const char* kLevelCaptionId = "hud.level";

    explicit LevelHud(DizurevevLayer& layer) : layer_(layer) {}
    LevelHud(const LevelHud&) = delete;
    LevelHud& operator=(const LevelHud&) = delete;

    // Builds the UI layer, widgets, combo banners and shots-left number;
    // the level layer's board must exist.
    void build();

    // Score, stars and bar, goal progress and icon, skill stocks, shots left.
    void refreshShow();
    void setScoreString(int score);
    // "gained:needed" of the goal.
    void setGoalState();
    void setStarShow();
    // The shots-left text and the look the configuration gives that number.
    void showShotsLeft();
    // A floating label of points earned at a board position; big points
    // (jars, fur balls) take the big styles, and a jar's payouts in quick
    // succession share one label (JarPayouts). A label earned below the
    // launcher row stays below it.
    void makeScoreLabel(int points, const engine::Vec2& position, bool big);
    // The lowest edge of the launcher and the shots counter, in the level
    // layer's space; ScoreLabelMaker::kNoCeiling before they exist.
    float launcherRowBottom() const;
    JarPayouts& getJarPayouts() { return payouts_; }
    // Builds the combo banners and effects from the configuration.
    void replaceComboBoneWithLabel();
    void scaleAction(engine::TouchEventType event, engine::Widget* widget) { pressFeedback_.apply(event, widget); }
    void mainBtCallback(engine::Widget* widget, engine::TouchEventType event);
    void mainUseSkillCallback(engine::Widget* widget, engine::TouchEventType event);

    // Size of the top panel; zero without the layout.
    engine::Size getUpPannelSize() const;
    // The centre of the goal icon (of the top panel when the layout has no
    // icon), in the level layer's space.
    engine::Vec2 getTargetPosition() const;
    // Board and HUD columns stand centred on wide screens.
    float wideScreenOffset() const;

    const HudSkillBar& getSkillBar() const { return skills_; }
    engine::UILayer* getUiLayer() const { return uiLayer_; }
    engine::LabelAtlas* getShotsLabel() const { return shotsLabel_; }
    const HudWidgets& getHudWidgets() const { return widgets_; }
    StarProgress& getStarProgress() { return stars_; }
    const StarProgress& getStarProgress() const { return stars_; }
    ComboPresenter& getComboPresenter() { return combo_; }
    const ComboPresenter& getComboPresenter() const { return combo_; }
    // The colour-blind shape on the goal icon of a bubble goal (ColourSymbols).
    void showGoalSymbol();

private:
    // Texts and looks that are set once: level caption, add-shots price.
    void showFixedTexts();
    void listenToButtons();
    void showGoalIcon();
    void createShotsLabel();
    engine::Sprite* effectContainer() const;

    DizurevevLayer& layer_;
    engine::UILayer* uiLayer_ = nullptr;
    HudWidgets widgets_;
    StarProgress stars_;
    ComboPresenter combo_;
    HudSkillBar skills_;
    ButtonPressFeedback pressFeedback_;
    // The goal picture the icon shows, so it is loaded once.
    std::string goalIconPicture_;
    bool goalIconShown_ = false;
    engine::LabelAtlas* shotsLabel_ = nullptr;
    engine::Sprite* shotsPlate_ = nullptr;
    JarPayouts payouts_;
};
