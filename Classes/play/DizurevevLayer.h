#pragma once
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class b2World;
class Bubbles;
class DizurevevScene;
class VorodMapLayer;

namespace engine {
class LabelAtlas;
class Touch;
class UILayer;
class Widget;
} // namespace engine

// The HUD layer of a level: it holds the board and keeps the level's counts
// (shots left, score, goal). The board and the rules report to it through
// the operations below. It takes no input itself: the level scene hands it
// the touches and it passes them on to the board unchanged.
class DizurevevLayer : public engine::Layer {
public:
    static constexpr int kTag = 39;
    static constexpr const char* kLayoutFile = "UI/Game_UI.ExportJson";
    static constexpr const char* kTopPanelName = "main_goal";
    static constexpr int kUiZOrder = 11;
    // Shots a level gains with the five-extra-shots boost.
    static constexpr int kExtraShotsBoost = 5;

    static DizurevevLayer* create(DizurevevScene* scene, b2World* world, int level);
    bool init(DizurevevScene* scene, b2World* world, int level);
    const char* getClassName() const override { return "DizurevevLayer"; }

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
    void reduceBubble(int n);
    int getLaveBubbleNum() const { return ballNumber_; }
    // The goal's items are all decided: the board takes no further shot.
    bool isGameWin() const { return isWin_; }
    // Called once when the opening scroll has ended; the fur balls of the
    // boost need the jars, which the board makes at that moment.
    void useMaoQiuTool();
    bool getMaoQiuToolUsed() const { return maoQiuToolUsed_; }
    // Size of the HUD's top panel; the board keeps its bubbles and the aim
    // guide below it. Zero without the layout.
    engine::Size getUpPannelSize() const;
    // score += points x the combo multiplier (when above 0) x 2 with the
    // double-points boost.
    void addScore(int points, const engine::Vec2& position, Bubbles* bubble);
    // Jar and fur-ball points: no multiplier.
    void addBigScore(int points, const engine::Vec2& position);
    // The combo multiplier of the shot just fixed; "5combo" at exactly 5.
    void gameComb(int count);
    // A bubble's removal is decided: goal items are counted here.
    void sureRemoveBubble(Bubbles* bubble);
    // A removal animation reached its moment: a goal item starts its flight.
    void showRemoveBubble(Bubbles* bubble);
    // Tile goal: a shot is fixed onto an uncovered tile.
    void popStarNumber();
    // All motion after the last shot or the bonus throw has settled.
    void gameOver();

    // --- sound cues
    void musicBubbleRemove();
    void musicShotNotRemove();
    void musicBubbleDownToBucket();
    void musicCollodeBucket();
    void musicCollideMao();
    void musicShotLaveBubble();
    void musicGemBreak();
    void musicRockRemove();
    void musicLightBubbleSpark();
    void musicBlackHoleBlast();
    void musicBombExplode();
    void musicFlameBubble();
    void musicCaiqiuBubble();
    void musicBubbleHitWall();
    void musicSwitchBubble();
    void musicComplete();
    void musicFireEndBubbleSpark();
    void musicStarBegin();
    // Hooks the game calls that play nothing.
    void musicBubbleDropInBlackHole() {}
    void musicMaoRemove() {}
    void musicMaoGenerate() {}
    void musicFeiteng() {}
    void musciStopfeiteng() {}

    // --- level state
    VorodMapLayer* getMapLayer() const { return board_; }
    DizurevevScene* getGameScene() const { return scene_; }
    engine::UILayer* getUiLayer() const { return uiLayer_; }
    engine::LabelAtlas* getShotsLabel() const { return shotsLabel_; }
    int getLevel() const { return level_; }
    int getScore() const { return score_; }
    int getGoalType() const { return goalType_; }
    int getGoalNumber() const { return goalNumber_; }
    // Goal items that have arrived; with the goal number it decides whether
    // the launcher may still swap.
    int getGainGoalNumber() const { return gainGoalNum_; }
    int getComboMultiplier() const { return comboMultiplier_; }
    bool getAllInited() const { return allInited_; }
    bool getFurBallBoost() const { return furBallBoost_; }
    bool getExtraShotsBoost() const { return extraShotsBoost_; }
    bool getDoublePointsBoost() const { return doublePointsBoost_; }

private:
    void readLevelParameters();
    // The launcher's questions about shots and goal, and its swap sound.
    void connectLauncher();
    void buildWidgets();
    void createShotsLabel();
    // The shots-left text and the look the configuration gives that number.
    void showShotsLeft();
    void refreshShow();
    void playEffect(const char* name);

    DizurevevScene* scene_ = nullptr;
    b2World* world_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    engine::UILayer* uiLayer_ = nullptr;
    engine::Widget* topPanel_ = nullptr;
    engine::LabelAtlas* shotsLabel_ = nullptr;
    int level_ = 0;
    int ballNumber_ = 0;
    int score_ = 0;
    int star1_ = 0;
    int star2_ = 0;
    int star3_ = 0;
    int goalType_ = 0;
    int goalNumber_ = 0;
    int gainGoalNum_ = 0;
    bool isWin_ = false;
    bool allInited_ = false;
    int comboMultiplier_ = 0;
    bool maoQiuToolUsed_ = false;
    bool furBallBoost_ = false;
    bool extraShotsBoost_ = false;
    bool doublePointsBoost_ = false;
};
