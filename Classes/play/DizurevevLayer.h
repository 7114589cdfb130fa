#pragma once
#include <string>

#include "board/LevelReport.h"
#include "content/UiConfigRecords.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "play/LevelDialogs.h"
#include "play/LevelHud.h"
#include "play/LevelOutcome.h"
#include "play/LevelSkills.h"

class b2World;
class Bubbles;
class DizurevevScene;
class LevelPapasData;
class RemoveLogic;
class VorodMapLayer;

namespace engine {
class Armature;
class LabelAtlas;
class Touch;
class UILayer;
} // namespace engine

// The HUD layer of a level: it holds the board and keeps the level's rules:
// shots left, score, stars, goal progress, the combo multiplier, the three
// pre-level boosts, when the level is complete, won or lost, what is saved
// and where the game goes next. The board and the rules report to it through
// the operations below. It takes no touches itself: the level scene hands
// them over and it passes them on to the board unchanged. Its UI layer asks
// for touches before the level scene does and keeps those that land on a
// HUD button, so a press on a button never also aims or fires.
//
// Its pieces: the rules bookkeeping stays here; the HUD presentation is its
// LevelHud, which mirrors that state each frame (refreshShow): score, stars
// and bar, goal progress, skill stocks and shots left (on a wide screen the
// UI layer stands over the board column, as the board does); the dialogs
// over the level are its LevelDialogs; leaving the level goes through
// LevelNavigator. The operations of each stay callable here.
//
// Goal items are counted three times: when their removal is decided
// (getSignGainGoal; reaching the goal number stops the shooting), when their
// flight to the goal icon starts (getStartedGainGoal) and when they arrive
// (getGainGoalNumber; for the tile goal, the tiles uncovered now).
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
    // A revive gives three shots; bought, it costs ten coins.
    static constexpr int kReviveShots = 3;
    static constexpr int kRevivePrice = 10;

    enum GoalType { kTileGoal = 0, kBubbleGoal = 1, kGemGoal = 2 };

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

    // --- what the board and the rules call
    // Counts n shots as used: posts "shoot_the_first_bubble", plays "shoot",
    // shows the new number in the look of the shots left. 0 only refreshes.
    void reduceBubble(int n) override;
    int getLaveBubbleNum() const override { return ballNumber_; }
    // The goal's items are all decided: the board takes no further shot.
    bool isGameWin() const override { return isWin_; }
    // Called once when the opening scroll has ended; the fur balls of the
    // boost need the jars, which the board makes at that moment.
    void useMaoQiuTool() override;
    bool getMaoQiuToolUsed() const { return maoQiuToolUsed_; }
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
    // A bubble's removal is decided: goal items are counted here.
    void sureRemoveBubble(Bubbles* bubble) override;
    // A removal animation reached its moment: a goal item starts its flight.
    void showRemoveBubble(Bubbles* bubble) override;
    // Tile goal: a shot is fixed onto an uncovered tile, which takes one
    // item back from every count.
    void popStarNumber() override;
    // Goal items arrived (k may be 0 or negative; the count stays >= 0).
    // Reaching the goal number starts the completion sequence once.
    void addGainGoalNumber(int k);
    // Tile goal only: the arrived count becomes the tiles of the level file
    // whose cell holds no bubble now.
    void recountTileGoal();
    // All motion after the last shot or the bonus throw has settled: starts
    // the completion sequence, or decides the end of the level (getOutcome).
    void gameOver() override;
    // 0 to 3 by the level file's thresholds; a score equal to one earns it.
    int getStarNum() const;
    // A won level: best score and stars only when higher, and the next level
    // unlocked when this was the highest unlocked level and not the last.
    void saveData(int stars);
    // Where goal items land, in this layer's space: the centre of the goal
    // icon (of the top panel when the layout has no icon).
    engine::Vec2 getTargetPosition() const { return hud_.getTargetPosition(); }
    // After a purchase in the shop.
    void redisplayMainUi() { refreshShow(); }

    // --- HUD presentation (LevelHud)
    // Score, stars and bar, goal progress and icon, skill stocks, shots left.
    void refreshShow() { hud_.refreshShow(); }
    void setScoreString(int score) { hud_.setScoreString(score); }
    // "gained:needed" of the goal.
    void setGoalState() { hud_.setGoalState(); }
    void setStarShow() { hud_.setStarShow(); }
    // A floating label of points earned at a board position; big points
    // (jars, fur balls) take the big styles.
    void makeScoreLabel(int points, const engine::Vec2& position, bool big) {
        hud_.makeScoreLabel(points, position, big);
    }
    void createStarArm(engine::Armature* star, int n) { hud_.getStarProgress().createStarArm(star, n); }
    engine::Vec2 getStarPosition(int n) const { return hud_.getStarProgress().starPosition(n); }
    // Builds the combo banners and effects from the configuration.
    void replaceComboBoneWithLabel() { hud_.replaceComboBoneWithLabel(); }
    // Coins were credited while the level runs: the dialog of the end of the
    // level shows them when it is up.
    void refreshGold();
    // Press feedback of the HUD buttons.
    void scaleAction(engine::TouchEventType event, engine::Widget* widget) { hud_.scaleAction(event, widget); }
    // Touches of the pause and buy buttons, and of the skill icons.
    void mainBtCallback(engine::Widget* widget, engine::TouchEventType event) { hud_.mainBtCallback(widget, event); }
    void mainUseSkillCallback(engine::Widget* widget, engine::TouchEventType event) {
        hud_.mainUseSkillCallback(widget, event);
    }

    // --- skills, extra shots and revive
    // Arms exactly the slots asked for; stocks follow (LevelSkills).
    void changeUseSkillFlag(bool first, bool second, bool third) { skills_.changeUseSkillFlag(first, second, third); }
    // A shot was fired: no skill stays armed, none is given back.
    void cleanUseSkillFlag() { skills_.cleanUseSkillFlag(); }
    // The item shop for that skill number, over the HUD.
    void addBuyUi(int skill) { dialogs_.addBuyUi(skill); }
    // The loss offer of a level out of shots; show false opens nothing.
    void setAddBubblePannelVisible(bool show);
    // Three more shots; unless free they cost 10 coins.
    void add3Bubble(bool free);
    // The revive a rating or a reward video paid for: three free shots.
    void GameResurrection();
    // The host's reward for a video-paid revive: GameResurrection 1 s later.
    void lateGameResurrection();
    // The result dialog over the HUD.
    void toWinlayer() { dialogs_.toWinlayer(); }
    // Shots were added: the end of the level may be evaluated again.
    void clearUsedGameOver() { usedGameOver_ = false; }
    LevelSkills& getSkills() { return skills_; }
    const LevelSkills& getSkills() const { return skills_; }
    LevelDialogs& getDialogs() { return dialogs_; }
    const LevelDialogs& getDialogs() const { return dialogs_; }

    // --- leaving the level
    void replayGameMainUi();
    void gotoLevelScrollLayer();
    void goToNextLevel();

    // --- sound cues
    void musicBubbleRemove() override;
    void musicShotNotRemove() override;
    void musicBubbleDownToBucket() override;
    void musicCollodeBucket() override;
    void musicCollideMao() override;
    void musicShotLaveBubble() override;
    void musicGemBreak() override;
    void musicRockRemove() override;
    void musicLightBubbleSpark() override;
    void musicBlackHoleBlast() override;
    void musicBombExplode() override;
    void musicFlameBubble() override;
    void musicCaiqiuBubble() override;
    void musicBubbleHitWall() override;
    void musicSwitchBubble() override;
    void musicComplete() override;
    void musicFireEndBubbleSpark() override;
    void musicStarBegin() override;
    // Hooks the game calls that play nothing.
    void musicBubbleDropInBlackHole() override {}
    void musicMaoRemove() override {}
    void musicMaoGenerate() override {}
    void musicFeiteng() override {}
    void musciStopfeiteng() override {}

    // --- level state
    VorodMapLayer* getMapLayer() const { return board_; }
    // The board's rules, made with its level objects; a child of the board.
    RemoveLogic* getRemoveLogic() const { return rules_; }
    DizurevevScene* getGameScene() const { return scene_; }
    engine::UILayer* getUiLayer() const { return hud_.getUiLayer(); }
    engine::LabelAtlas* getShotsLabel() const { return hud_.getShotsLabel(); }
    const HudWidgets& getHudWidgets() const { return hud_.getHudWidgets(); }
    const StarProgress& getStarProgress() const { return hud_.getStarProgress(); }
    const ComboPresenter& getComboPresenter() const { return hud_.getComboPresenter(); }
    int getLevel() const { return level_; }
    int getScore() const { return score_; }
    // Thresholds 1 to 3; 0 for any other number.
    int getStarThreshold(int star) const;
    int getGoalType() const { return goalType_; }
    int getGoalNumber() const { return goalNumber_; }
    // The animation of a flying goal item; empty when the goal has none.
    const std::string& getGoalArmature() const { return goalArmature_; }
    // The goal's entry of the UI configuration (empty fields when none).
    const GOALMAP& getGoalMap() const { return goalMap_; }
    int getSignGainGoal() const { return signGainGoal_; }
    int getStartedGainGoal() const { return startedGainGoal_; }
    // Goal items that have arrived; with the goal number it decides whether
    // the launcher may still swap.
    int getGainGoalNumber() const { return gainGoalNum_; }
    // Completion was started because the arrived items reached the goal.
    bool getGameWin() const { return gameWin_; }
    // Completion was started from the end-of-shot check.
    bool getUseComplate() const { return useComplate_; }
    // Completion has started: the pause button and back key do nothing.
    bool getLevelEnding() const { return levelEnding_; }
    bool getUsedGameOver() const { return usedGameOver_; }
    // Lost while goal items were still flying: their arrival asks the loss
    // offer again.
    bool getUsedGameOverButGoalArmFly() const { return usedGameOverButGoalArmFly_; }
    const LevelOutcome& getOutcome() const { return outcome_; }
    // Back-key presses that would have opened the pause dialog.
    int getPauseRequests() const { return dialogs_.getPauseRequests(); }
    int getComboMultiplier() const { return comboMultiplier_; }
    bool getAllInited() const { return allInited_; }
    bool getFurBallBoost() const { return furBallBoost_; }
    bool getExtraShotsBoost() const { return extraShotsBoost_; }
    bool getDoublePointsBoost() const { return doublePointsBoost_; }

private:
    void readLevelParameters();
    void readGoalArmature(const std::string& goalKey);
    void registerObservers();
    bool isGoalBubble(const Bubbles* bubble) const;
    void goalItemArrived();
    void startCompletion();
    // The loss offer of a level out of shots.
    void evaluateLossOffer();
    // After shots were added: label, tiles, a new launcher pair, and the
    // end of the level open again.
    void resumeWithNewShots();
    void decide(LevelOutcome::Result result, int stars, LevelOutcome::Dialog dialog);
    // The launcher's questions about shots and goal, and its swap sound.
    void connectLauncher();
    void playEffect(const char* name);

    DizurevevScene* scene_ = nullptr;
    b2World* world_ = nullptr;
    const LevelPapasData* levelData_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    RemoveLogic* rules_ = nullptr;
    LevelHud hud_{*this};
    LevelDialogs dialogs_{*this};
    LevelSkills skills_{*this};
    int level_ = 0;
    int ballNumber_ = 0;
    int score_ = 0;
    int star1_ = 0;
    int star2_ = 0;
    int star3_ = 0;
    int goalType_ = 0;
    int goalNumber_ = 0;
    std::string goalArmature_;
    GOALMAP goalMap_;
    int signGainGoal_ = 0;
    int startedGainGoal_ = 0;
    int gainGoalNum_ = 0;
    bool isWin_ = false;
    bool gameWin_ = false;
    bool useComplate_ = false;
    bool levelEnding_ = false;
    bool usedGameOver_ = false;
    bool usedGameOverButGoalArmFly_ = false;
    LevelOutcome outcome_;
    bool allInited_ = false;
    int comboMultiplier_ = 0;
    bool maoQiuToolUsed_ = false;
    bool furBallBoost_ = false;
    bool extraShotsBoost_ = false;
    bool doublePointsBoost_ = false;
};
