#pragma once
#include <string>

#include "board/LevelEndReport.h"
#include "content/UiConfigRecords.h"
#include "play/LevelOutcome.h"

class DizurevevLayer;
class LevelPapasData;

// The end of a level: it counts the goal's items, starts the completion
// sequence, decides win or loss when the board comes to rest, makes the loss
// offer and takes the shots a revive gives. The rules' RemoveLogic runs the
// mechanics (the watch after the last shot, the completion sequence and its
// bonus throw) and reports here when the board has settled (gameOver).
//
// Goal items are counted three times: when their removal is decided
// (getSignGainGoal; reaching the goal number stops the shooting, isGameWin),
// when their flight to the goal icon starts (getStartedGainGoal) and when
// they arrive (getGainGoalNumber; for the tile goal, the tiles uncovered now).
//
// Stages (getStage) and what moves between them:
//
//   Playing ──items arrived >= goal number──────────────► Completing
//   Playing ──settled, flights started >= goal number───► Completing
//   Completing ──items arrived >= goal number (if the settle started it)─► Completing
//   Playing, Completing ──settled, goal reached─────────► Decided: won with 1 to 3 stars (saved), or lost
//                                                          below the first star; the rating prompt (past
//                                                          "HAVE_RATE_LEVEL") or the result dialog
//   Playing ──settled, out of shots, goal open──────────► LossOffer: the first time the revive dialog or
//                                                          the rating prompt, later the result as a loss
//   LossOffer ──the last flying goal item lands─────────► LossOffer, asked again
//   LossOffer ──shots added (revive, rating, video)─────► Playing
//   settled with shots left and the goal open: nothing.
//
// "Settled" is the rules' report that the board is at rest: after the watch
// the last shot starts (lastShotFired), and at the end of the completion
// sequence's bonus throw. Once decided, later settles change nothing until shots are added; the
// first loss offer also lets the next settle decide again. The completion
// flags and "level ending" are never cleared in a level.
class LevelEnd : public LevelEndReport {
public:
    enum GoalType { kTileGoal = 0, kBubbleGoal = 1, kGemGoal = 2 };
    enum class Stage { Playing, Completing, Decided, LossOffer };
    // A revive gives three shots; bought, it costs ten coins.
    static constexpr int kReviveShots = 3;
    static constexpr int kRevivePrice = 10;

    explicit LevelEnd(DizurevevLayer& layer) : layer_(layer) {}
    LevelEnd(const LevelEnd&) = delete;
    LevelEnd& operator=(const LevelEnd&) = delete;

    // The goal of the loaded level: type, number, flying animation and
    // configuration entry.
    void readGoal(const LevelPapasData& data, int level);

    // --- what the board reports (LevelEndReport)
    bool isGameWin() const override { return isWin_; }
    // Goal items are counted here.
    void sureRemoveBubble(Bubbles* bubble) override;
    // A goal item starts its flight to the goal icon.
    void showRemoveBubble(Bubbles* bubble) override;
    // Tile goal: a shot fixed onto an uncovered tile takes one item back
    // from every count.
    void popStarNumber() override;
    // Starts the completion sequence, or decides the end of the level.
    void gameOver() override;
    // The launcher fired the last shot: the rules watch for the board to
    // settle (RemoveLogic::checkGameOver), then report gameOver.
    void lastShotFired();

    // Goal items arrived (k may be 0 or negative; the count stays >= 0).
    // Reaching the goal number starts the completion sequence once.
    void addGainGoalNumber(int k);
    // Tile goal only: the arrived count becomes the tiles of the level file
    // whose cell holds no bubble now.
    void recountTileGoal();
    // Fewer items have arrived than the goal needs.
    bool isGoalOpen() const { return gainGoalNum_ < goalNumber_; }

    // --- the loss offer and revive
    // The loss offer of a level out of shots; show false opens nothing.
    void setAddBubblePannelVisible(bool show);
    // Three more shots; unless free they cost 10 coins.
    void add3Bubble(bool free);
    // The revive a rating or a reward video paid for: three free shots.
    void GameResurrection();
    // The host's reward for a video-paid revive: GameResurrection 1 s later.
    void lateGameResurrection();

    // The result dialog over the level, given getResultOutcome.
    void toWinlayer();
    // A won level: best score and stars only when higher, and the next level
    // unlocked when this was the highest unlocked level and not the last.
    void saveData(int stars);

    Stage getStage() const;
    // The last decision, for logs, dumps and tests.
    const LevelOutcome& getOutcome() const { return outcome_; }
    // What the result dialog shows: won or lost, score and stars as the
    // last settle handed them over, and what was missing.
    const LevelOutcome& getResultOutcome() const { return resultOutcome_; }

    int getGoalType() const { return goalType_; }
    int getGoalNumber() const { return goalNumber_; }
    // The animation of a flying goal item; empty when the goal has none.
    const std::string& getGoalArmature() const { return goalArmature_; }
    // The goal's entry of the UI configuration (empty fields when none).
    const GOALMAP& getGoalMap() const { return goalMap_; }
    int getSignGainGoal() const { return signGainGoal_; }
    int getStartedGainGoal() const { return startedGainGoal_; }
    int getGainGoalNumber() const { return gainGoalNum_; }
    // Completion was started because the arrived items reached the goal.
    bool getGameWin() const { return gameWin_; }
    // Completion was started from the end-of-shot check.
    bool getUseComplate() const { return useComplate_; }
    // Completion has started: the pause button and back key do nothing.
    bool getLevelEnding() const { return gameWin_ || useComplate_; }
    bool getUsedGameOver() const { return usedGameOver_; }
    // Lost while goal items were still flying: their arrival asks the loss
    // offer again.
    bool getUsedGameOverButGoalArmFly() const { return usedGameOverButGoalArmFly_; }

private:
    void readGoalArmature(const std::string& goalKey, int level);
    bool isGoalBubble(const Bubbles* bubble) const;
    void goalItemArrived();
    void startCompletion();
    // The decision of a settle with the goal reached.
    void decideGoalReached();
    void evaluateLossOffer();
    // The loss offer's dialog; None when nothing opened.
    LevelOutcome::Dialog openLossOffer(bool show);
    // After shots were added: label, tiles, a new launcher pair, and the
    // end of the level open again.
    void resumeWithNewShots();
    void decide(LevelOutcome::Result result, int stars, LevelOutcome::Dialog dialog);
    // What the result dialog is given, as GlobalData is: score and stars at
    // every settle, won or lost where the settle decides it.
    void handOver(int stars);
    void handOverResult(bool won);

    DizurevevLayer& layer_;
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
    bool usedGameOver_ = false;
    bool usedGameOverButGoalArmFly_ = false;
    LevelOutcome outcome_;
    LevelOutcome resultOutcome_;
};
