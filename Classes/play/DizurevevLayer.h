#pragma once
#include <functional>
#include <string>

#include "board/LevelReport.h"
#include "engine/base/SaturatingInt.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "play/LevelDialogs.h"
#include "play/LevelEnd.h"
#include "play/LevelHud.h"
#include "play/LevelSkills.h"
#include "play/LevelSounds.h"

class b2World;
class Bubbles;
class DizurevevScene;
class LevelPapasData;
class LevelRoutes;
class RemoveLogic;
class VorodMapLayer;

namespace engine {
class Armature;
class LabelAtlas;
class Touch;
class UILayer;
} // namespace engine

// The HUD layer of a level: it holds the board and keeps the level's play:
// shots left, score and stars, the combo multiplier and the three pre-level
// boosts. The board and the rules report to it (LevelReport); it takes no
// touches itself: the level scene hands them over and it passes them on to
// the board unchanged. Its UI layer asks for touches before the level scene
// does and keeps those that land on a HUD button, so a press on a button
// never also aims or fires.
//
// Its parts: the end of the level (goal items, completion, win or loss, the
// loss offer and revive) is its LevelEnd; the HUD presentation its LevelHud,
// which mirrors the state each frame; the dialogs over the level its
// LevelDialogs; the in-level skills its LevelSkills; the sound cues its
// LevelSounds. Leaving the level goes by the installed LevelRoutes.
class DizurevevLayer : public engine::Layer, public LevelReport {
public:
    static constexpr int kTag = 39;
    static constexpr const char* kLayoutFile = "UI/Game_UI.ExportJson";
    static constexpr int kUiZOrder = 11;
    // The shots counter and its plate: over the falling bubbles and the
    // points that rise from the jars, so it stays readable.
    static constexpr int kShotsZOrder = 10;
    static constexpr const char* kShotsPlatePicture = "UI/UI/hud/shots_plate.png";
    // Shots a level gains with the five-extra-shots boost.
    static constexpr int kExtraShotsBoost = 5;
    // Fur balls the fur-ball boost puts out when the jars appear.
    static constexpr int kFurBallBoostCount = 2;
    // Tags of the dialogs that stop the back key: the result dialog, and the
    // revive or rating prompt of the end of a level.
    static constexpr int kResultDialogTag = 7777;
    static constexpr int kEndPromptTag = 81111;

    static DizurevevLayer* create(DizurevevScene* scene, b2World* world, int level);
    bool init(DizurevevScene* scene, b2World* world, int level);
    ~DizurevevLayer() override;
    const char* getClassName() const override { return "DizurevevLayer"; }

    // Leaving the screen ends the level's messages and frees its pictures.
    void onExit() override;
    // The pause dialog's key, unless the level is ending, a dialog of the
    // end is up or the level's tutorial still runs.
    void keyBackClicked() override;

    // The board's frame update, then the one-time readiness step and the
    // HUD refresh. Run by the level scene, not scheduled by itself.
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // --- what the board and the rules report (LevelReport)
    // Counts n shots as used: posts "shoot_the_first_bubble", plays "shoot",
    // shows the new number in the look of the shots left. 0 only refreshes.
    void reduceBubble(int n) override;
    int getLaveBubbleNum() const override { return ballNumber_; }
    // Called once when the opening scroll has ended; the fur balls of the
    // boost need the jars, which the board makes at that moment.
    void useMaoQiuTool() override;
    // Size of the HUD's top panel; the board keeps its bubbles and the aim
    // guide below it. Zero without the layout.
    engine::Size getUpPannelSize() const override;
    // score += points x the combo multiplier (when above 0) x 2 with the
    // double-points boost.
    void addScore(int points, const engine::Vec2& position, Bubbles* bubble) override;
    // Jar and fur-ball points: no multiplier.
    void addBigScore(int points, const engine::Vec2& position) override;
    // The combo multiplier of the shot just fixed; "5combo" at exactly 5.
    void gameComb(int count) override;
    LevelEnd& getEnd() override { return end_; }
    const LevelEnd& getEnd() const { return end_; }
    LevelSounds& getSounds() override { return sounds_; }

    // Shots a revive gives back.
    void addShots(int shots) { ballNumber_ = engine::SaturatingInt::add(ballNumber_, shots); }
    // 0 to 3 by the level file's thresholds; a score equal to one earns it.
    int getStarNum() const;
    // Coins were credited while the level runs: the dialog of the end of the
    // level shows them when it is up.
    void refreshGold();

    // --- its parts
    LevelHud& getHud() { return hud_; }
    const LevelHud& getHud() const { return hud_; }
    LevelDialogs& getDialogs() { return dialogs_; }
    const LevelDialogs& getDialogs() const { return dialogs_; }
    LevelSkills& getSkills() { return skills_; }
    const LevelSkills& getSkills() const { return skills_; }

    // --- level state
    VorodMapLayer* getMapLayer() const { return board_; }
    // The board's rules, made with its level objects; a child of the board.
    RemoveLogic* getRemoveLogic() const { return rules_; }
    DizurevevScene* getGameScene() const { return scene_; }
    // The loaded level, read once when the layer was built.
    const LevelPapasData& getLevelData() const { return *levelData_; }
    int getLevel() const { return level_; }
    int getScore() const { return score_; }
    // Thresholds 1 to 3; 0 for any other number.
    int getStarThreshold(int star) const;
    int getComboMultiplier() const { return comboMultiplier_; }
    bool getAllInited() const { return allInited_; }
    bool getMaoQiuToolUsed() const { return maoQiuToolUsed_; }
    bool getFurBallBoost() const { return furBallBoost_; }
    bool getExtraShotsBoost() const { return extraShotsBoost_; }
    bool getDoublePointsBoost() const { return doublePointsBoost_; }

private:
    void readLevelParameters();
    void registerObservers();
    // Leaving the level by the installed routes (the game's flow).
    void leaveBy(const std::function<void(LevelRoutes&)>& way);
    // The launcher's questions about shots and goal, and its swap sound.
    void connectLauncher();

    DizurevevScene* scene_ = nullptr;
    b2World* world_ = nullptr;
    const LevelPapasData* levelData_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    RemoveLogic* rules_ = nullptr;
    LevelEnd end_{*this};
    LevelHud hud_{*this};
    LevelDialogs dialogs_{*this};
    LevelSkills skills_{*this};
    LevelSounds sounds_;
    int level_ = 0;
    int ballNumber_ = 0;
    int score_ = 0;
    int star1_ = 0;
    int star2_ = 0;
    int star3_ = 0;
    bool allInited_ = false;
    int comboMultiplier_ = 0;
    bool maoQiuToolUsed_ = false;
    bool furBallBoost_ = false;
    bool extraShotsBoost_ = false;
    bool doublePointsBoost_ = false;
};
