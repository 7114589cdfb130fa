/*
 * Checks the rules that decide a level: what counts towards the goal, how stars are earned, and
 * how the end is evaluated, saved and shown. LevelEnd keeps separate counts, which the tests move
 * on purpose one at a time: sureRemoveBubble decides an item, showRemoveBubble starts its flight,
 * and the gained count follows landings or, for tiles, the board. gameOver is the check made when
 * a shot has settled, and depending on those counts and the shots left it starts the completion,
 * raises the loss offer or settles the outcome. Stored progress and global flags are shared state,
 * so tests set what they depend on.
 */
#include <string>
#include <vector>

#include "Classes/play/LevelSceneFixture.h"
#include "board/BottomGuanzi.h"
#include "board/NewVorodDown.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/dialogs/VorodReborn.h"

namespace {

class LevelRules : public LevelSceneFixture {
protected:
    // Offers every grid bubble to the goal count until the goal number is
    // reached; only those the goal type counts raise it.
    static void decideGoalItems(DizurevevLayer* hud, int wanted) {
        for (Bubbles* bubble : gridBubbles(hud->getMapLayer())) {
            // Tested before each offer, so the count stops exactly at wanted and a call with the
            // goal already met changes nothing. If the board runs out of matching bubbles the loop
            // just ends short, so a caller that depends on the number has to check it.
            if (hud->getEnd().getSignGainGoal() >= wanted) return;
            hud->getEnd().sureRemoveBubble(bubble);
        }
    }

    static Bubbles* firstWithKey(const VorodMapLayer* board, const std::string& key) {
        for (Bubbles* bubble : gridBubbles(board)) {
            if (bubble->getKey() == key) return bubble;
        }
        return nullptr;
    }

    // Returns the first grid bubble whose cell does or does not hold a tile, as asked, or null if
    // there is none.
    static Bubbles* firstOverTile(const VorodMapLayer* board, bool overTile) {
        for (Bubbles* bubble : gridBubbles(board)) {
            const bool tile = board->getDownObjectAt(bubble->getRowIndex(), bubble->getColumnIndex()) != nullptr;
            if (tile == overTile) return bubble;
        }
        return nullptr;
    }
};

TEST_F(LevelRules, GoalParametersComeFromTheLevelAndTheCatalogues) {
    const struct {
        int level;
        int goalType, goalNumber;
        const char* armature;
        int star1, star3;
    } cases[] = {
        // Goal types: 0 tiles, 1 bubbles of one kind, 2 gems.
        {1, 1, 10, "bubble_red", 1500, 7000},
        {2, 0, 10, "tx_star", 7800, 19000},
        {4, 2, 5, "tx_cat", 9350, 27550},
    };
    for (const auto& c : cases) {
        DizurevevLayer* hud = openHudOf(c.level);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->getEnd().getGoalType(), c.goalType) << c.level;
        EXPECT_EQ(hud->getEnd().getGoalNumber(), c.goalNumber) << c.level;
        EXPECT_EQ(hud->getEnd().getGoalArmature(), c.armature) << c.level;
        // The goal map entry is looked up separately from the armature name, so this makes sure
        // that both speak of the same item.
        EXPECT_EQ(hud->getEnd().getGoalMap().name, c.armature) << c.level;
        EXPECT_EQ(hud->getStarThreshold(1), c.star1) << c.level;
        EXPECT_EQ(hud->getStarThreshold(3), c.star3) << c.level;
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelRules, StarsAreEarnedAtExactlyTheirThresholds) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    // Level 1: 1500, 4000, 7000.
    const struct {
        int score, stars;
    } cases[] = {{0, 0}, {1499, 0}, {1500, 1}, {3999, 1}, {4000, 2}, {6999, 2}, {7000, 3}, {50000, 3}};
    for (const auto& c : cases) {
        // addBigScore adds to the score, so each row passes the difference from the present one:
        // going from 1499 to 1500 adds a single point and must bring the first star. The rows
        // therefore have to stay in rising order.
        hud->addBigScore(c.score - hud->getScore(), engine::Vec2());
        EXPECT_EQ(hud->getStarNum(), c.stars) << c.score;
    }
}

TEST_F(LevelRules, RemovalsCountOnlyTheGoalsItemsAndStopShootingAtTheGoalNumber) {
    const struct {
        int level;
        const char* counted;   // a key that counts, or null for "over a tile"
        const char* uncounted; // a key that does not, or null for "not over a tile"
    } cases[] = {{1, "red", "yellow"}, {4, "gem", "red"}, {2, nullptr, nullptr}};
    for (const auto& c : cases) {
        DizurevevLayer* hud = openHudOf(c.level);
        ASSERT_NE(hud, nullptr);
        const VorodMapLayer* board = hud->getMapLayer();
        // The tile goal has no key to go by, so there the counted and uncounted bubbles are picked
        // by whether they lie over a tile.
        Bubbles* yes = c.counted ? firstWithKey(board, c.counted) : firstOverTile(board, true);
        Bubbles* no = c.uncounted ? firstWithKey(board, c.uncounted) : firstOverTile(board, false);
        ASSERT_TRUE(yes && no) << c.level;
        hud->getEnd().sureRemoveBubble(no);
        hud->getEnd().sureRemoveBubble(nullptr);
        // A bubble outside the grid (a launcher bubble) never counts.
        Bubbles* loose = Bubbles::create(yes->getData(), hud->getMapLayer());
        hud->getEnd().sureRemoveBubble(loose);
        EXPECT_EQ(hud->getEnd().getSignGainGoal(), 0) << c.level;
        hud->getEnd().sureRemoveBubble(yes);
        EXPECT_EQ(hud->getEnd().getSignGainGoal(), 1) << c.level;

        // Stops one short of the goal, at 9 of 10 on level 1, where isGameWin must still be false;
        // one more item then turns it true. This pins the comparison at the exact boundary.
        decideGoalItems(hud, hud->getEnd().getGoalNumber() - 1);
        ASSERT_EQ(hud->getEnd().getSignGainGoal(), hud->getEnd().getGoalNumber() - 1) << c.level;
        EXPECT_FALSE(hud->getEnd().isGameWin()) << c.level;
        decideGoalItems(hud, hud->getEnd().getGoalNumber());
        EXPECT_TRUE(hud->getEnd().isGameWin()) << c.level;
        // Deciding is not arriving: nothing has flown or landed.
        EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 0);
        // isGameWin goes by the items decided, getGameWin by those gained. Here the first is true
        // and the second false, and code that swaps one for the other would end the level before
        // the items have landed.
        EXPECT_FALSE(hud->getEnd().getGameWin());
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelRules, TileCountsFollowTheBoardAndNeverGoBelowZero) {
    DizurevevLayer* hud = openHudOf(5);
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->getEnd().getGoalType(), 0);
    // With all three counts at zero, taking a tile back must leave them there and not go to -1.
    hud->getEnd().popStarNumber();
    EXPECT_EQ(hud->getEnd().getSignGainGoal(), 0);
    EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 0);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 0);

    const std::vector<DOWNDATA>& tiles = LevelPapasData::getInstance()->tileList;
    ASSERT_GE(tiles.size(), 3u);
    // A tile entry's x is passed as the row and its y as the column, the same order clearCell
    // takes.
    Bubbles* overTile = hud->getMapLayer()->getBubbleAt(tiles[0].x, tiles[0].y);
    ASSERT_NE(overTile, nullptr);
    hud->getEnd().sureRemoveBubble(overTile);
    hud->getMapLayer()->clearCell(tiles[0].x, tiles[0].y);
    hud->getMapLayer()->clearCell(tiles[1].x, tiles[1].y);
    // One bubble was decided but two cells were cleared, and the recount gives 2: it reads the
    // board and does not build on the decided count.
    hud->getEnd().recountTileGoal();
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 2);

    // A shot fixed onto an uncovered tile takes one back from each count.
    hud->getEnd().popStarNumber();
    EXPECT_EQ(hud->getEnd().getSignGainGoal(), 0);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 1);
    // Two more calls are made although only one gained tile is left, so the second one has to stop
    // at zero.
    hud->getEnd().popStarNumber();
    hud->getEnd().popStarNumber();
    EXPECT_EQ(hud->getEnd().getSignGainGoal(), 0);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 0);
    // The next recount shows the board again.
    hud->reduceBubble(1);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 2);
}

TEST_F(LevelRules, TakingATileBackIsOnlyForTheTileGoal) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    hud->getEnd().sureRemoveBubble(firstWithKey(hud->getMapLayer(), "red"));
    // On a goal of red bubbles both counts stand at 1 here. Neither taking a tile back nor
    // recounting the tiles may touch them, or the items already earned would be lost.
    hud->getEnd().addGainGoalNumber(1);
    hud->getEnd().popStarNumber();
    hud->getEnd().recountTileGoal();
    EXPECT_EQ(hud->getEnd().getSignGainGoal(), 1);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 1);
}

TEST_F(LevelRules, UncoveringTheLastTileStartsTheEndOfTheLevelOnce) {
    DizurevevLayer* hud = openHudOf(5);
    ASSERT_NE(hud, nullptr);
    uncoverAllTiles(hud);
    // Clearing the cells alone starts nothing. The recount made when a shot is taken off notices
    // that the goal is met and starts the end.
    EXPECT_FALSE(hud->getEnd().getLevelEnding());
    hud->reduceBubble(1);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), hud->getEnd().getGoalNumber());
    EXPECT_TRUE(hud->getEnd().getGameWin());
    EXPECT_TRUE(hud->getEnd().getLevelEnding());
    // The end-of-shot check does not start it a second time.
    hud->getEnd().gameOver();
    EXPECT_FALSE(hud->getEnd().getUseComplate());
}

TEST_F(LevelRules, TilesUncoveredByFallingBubblesWinTheLevelAtTheEndOfTheCompletion) {
    DizurevevLayer* hud = openHudOf(5);
    ASSERT_NE(hud, nullptr);
    uncoverAllTiles(hud);
    hud->reduceBubble(1);
    ASSERT_TRUE(hud->getEnd().getGameWin());
    // No tile was counted at a pop: the bubbles on them fell.
    ASSERT_EQ(hud->getEnd().getSignGainGoal(), 0);
    // Lifts the score past the third threshold, so the win is not turned into a loss for want of a
    // first star and three stars are saved.
    hud->addBigScore(100000, engine::Vec2());
    // The end is already under way, so this check settles the outcome at once. It must go by the
    // gained tiles: with a decided count of 0, a rule based on that count would call this a loss.
    hud->getEnd().gameOver();
    EXPECT_EQ(hud->getEnd().getOutcome().result, LevelOutcome::Result::Won);
    EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(5), 3);
}

TEST_F(LevelRules, TheEndOfALevelDecidesSavesAndUnlocks) {
    // Each row gives the stored progress, the score to play and what must be stored afterwards. A
    // better stored result is kept, so 4000 against 9000 leaves 9000 and three stars. The unlock
    // moves only when the highest unlocked level is won, from 1 to 2, and stays at 3 when level 1
    // is won again. At 1499 the goal is met but the first star is not, so nothing is saved.
    const struct {
        const char* name;
        int level;
        int storedUnlock, storedScore, storedStars;
        int score;
        bool goalReached;
        LevelOutcome::Result result;
        LevelOutcome::Dialog dialog;
        int savedScore, savedStars, unlockAfter;
        bool gameWin;
    } cases[] = {
        {"first win", 1, 1, 0, 0, 4000, true, LevelOutcome::Result::Won, LevelOutcome::Dialog::Result, 4000, 2, 2,
         true},
        {"worse than stored", 1, 1, 9000, 3, 4000, true, LevelOutcome::Result::Won, LevelOutcome::Dialog::Result,
         9000, 3, 2, true},
        {"better than stored", 1, 1, 2000, 1, 7000, true, LevelOutcome::Result::Won, LevelOutcome::Dialog::Result,
         7000, 3, 2, true},
        {"not the highest unlocked", 1, 3, 0, 0, 1500, true, LevelOutcome::Result::Won,
         LevelOutcome::Dialog::Result, 1500, 1, 3, true},
        {"below the first star", 1, 1, 0, 0, 1499, true, LevelOutcome::Result::Lost, LevelOutcome::Dialog::Result,
         0, 0, 1, false},
        // Level 60 is the last file; its first star is at 91850.
        {"last level file", 60, 60, 0, 0, 91850, true, LevelOutcome::Result::Won,
         LevelOutcome::Dialog::RatingPrompt, 91850, 1, 60, true},
        {"out of shots", 1, 1, 0, 0, 5000, false, LevelOutcome::Result::LossOfferDue, LevelOutcome::Dialog::Revive, 0,
         0, 1, false},
    };
    for (const auto& c : cases) {
        GlobalData* global = GlobalData::sharedGlobalData();
        // Starts from the opposite of the expected value, so the later check can pass only if the
        // evaluation has really written the flag.
        global->setGameWin(!c.gameWin);
        UserData* user = UserData::sharedUserData();
        user->SetUnlockLevel(c.storedUnlock);
        user->SetLevelScore(c.level, c.storedScore);
        user->SetLevelStarNum(c.level, c.storedStars);

        DizurevevLayer* hud = openHudOf(c.level);
        ASSERT_NE(hud, nullptr) << c.name;
        hud->addBigScore(c.score, engine::Vec2());
        if (c.goalReached) {
            decideGoalItems(hud, hud->getEnd().getGoalNumber());
        } else {
            // Spends all the shots at once, which together with an unmet goal is what brings up
            // the loss offer.
            hud->reduceBubble(hud->getLaveBubbleNum());
        }
        hud->getEnd().gameOver();

        const LevelOutcome& outcome = hud->getEnd().getOutcome();
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_EQ(outcome.dialog, c.dialog) << c.name;
        // The loss offer opens the end again for the shots it may give.
        EXPECT_EQ(hud->getEnd().getUsedGameOver(), c.result != LevelOutcome::Result::LossOfferDue) << c.name;
        // The items were decided without being flown, so the evaluation settles directly and no
        // completion is left running.
        EXPECT_FALSE(hud->getEnd().getLevelEnding()) << c.name;
        EXPECT_EQ(user->GetLevelScore(c.level), c.savedScore) << c.name;
        EXPECT_EQ(user->GetLevelStarNum(c.level), c.savedStars) << c.name;
        EXPECT_EQ(user->GetUnlockLevel(), c.unlockAfter) << c.name;
        EXPECT_EQ(global->getGameWin(), c.gameWin) << c.name;
        // -1 cannot be a real score or star count, so values that were not handed over would show
        // up in the checks below.
        int handedScore = -1, handedStars = -1;
        global->getCurrentGainScoreandStar(handedScore, handedStars);
        // The values handed on are those of this play, even when a better result is stored: in the
        // second row 4000 and two stars are handed over while 9000 and three remain saved.
        EXPECT_EQ(handedScore, c.score) << c.name;
        EXPECT_EQ(handedStars, hud->getStarNum()) << c.name;

        // The evaluation runs once: a second call changes nothing (out of
        // shots, the offer already up stops it).
        const int offers = outcome.lossOffers;
        const LevelOutcome::Dialog dialog = outcome.dialog;
        // The extra points would show a second evaluation: in the second row the score becomes
        // 14000, which would replace the stored 9000 if it were saved again.
        hud->addBigScore(10000, engine::Vec2());
        hud->getEnd().gameOver();
        EXPECT_EQ(user->GetLevelScore(c.level), c.savedScore) << c.name;
        if (c.result != LevelOutcome::Result::LossOfferDue) {
            EXPECT_EQ(hud->getEnd().getOutcome().lossOffers, offers) << c.name;
        }
        EXPECT_EQ(hud->getEnd().getOutcome().dialog, dialog) << c.name;
        engine::Director::getInstance().reset();
    }
}

// The result dialog shows what the board handed over when it settled, not
// what the level has scored since, and carries what a loss lacked.
TEST_F(LevelRules, TheResultDialogIsGivenTheSettledOutcomeWithWhatWasMissing) {
    // The shortfalls follow from level 1's goal of 10 and first star at 1500: 1499 points lack 1,
    // and 3 items lack 7. A loss for want of shots still reports the 2 stars its 5000 points are
    // worth.
    const struct {
        const char* name;
        int score;
        int goalItems; // decided before the board settles
        LevelOutcome::Result result;
        int stars, missingItems, missingPoints;
    } cases[] = {
        {"won", 4000, 10, LevelOutcome::Result::Won, 2, 0, 0},
        {"goal reached below the first star", 1499, 10, LevelOutcome::Result::Lost, 0, 0, 1},
        {"out of shots", 5000, 3, LevelOutcome::Result::Lost, 2, 7, 0},
    };
    for (const auto& c : cases) {
        DizurevevLayer* hud = openHudOf(1);
        ASSERT_NE(hud, nullptr) << c.name;
        hud->addBigScore(c.score, engine::Vec2());
        decideGoalItems(hud, c.goalItems);
        // Only the row with too few items has to use up its shots; the others reach the goal and
        // are settled with shots left.
        if (c.goalItems < 10) hud->reduceBubble(hud->getLaveBubbleNum());
        hud->getEnd().gameOver();
        // Scored after the outcome is settled and so must not show. In the second row it would
        // lift 1499 to 1999, past the first star, and a dialog reading the live score would
        // contradict the loss it reports.
        hud->addBigScore(500, engine::Vec2());
        // Out of shots, the revive offer stands first; declining it shows the result.
        if (auto* revive = dynamic_cast<VorodReborn*>(hud->getChildByTag(81111))) revive->act(VorodReborn::kCloseTag);
        const engine::Scene* running = engine::Director::getInstance().getRunningScene();
        // The result may hang on the HUD or on the running scene, so both are searched for its tag
        // before the test gives up.
        auto* result = dynamic_cast<VorodFinallyGame*>(hud->getChildByTag(7777));
        if (!result) result = dynamic_cast<VorodFinallyGame*>(running->getChildByTag(7777));
        ASSERT_NE(result, nullptr) << c.name;
        const LevelOutcome& shown = result->getOutcome();
        EXPECT_EQ(shown.level, 1) << c.name;
        EXPECT_EQ(shown.result, c.result) << c.name;
        EXPECT_EQ(shown.score, c.score) << c.name;
        EXPECT_EQ(result->getScore(), c.score) << c.name;
        EXPECT_EQ(shown.stars, c.stars) << c.name;
        EXPECT_EQ(shown.missing.goalItems, c.missingItems) << c.name;
        EXPECT_EQ(shown.missing.points, c.missingPoints) << c.name;
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelRules, TheEndMovesThroughItsStages) {
    using Stage = LevelEnd::Stage;
    {
        DizurevevLayer* hud = openHudOf(1);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->getEnd().getStage(), Stage::Playing);
        hud->reduceBubble(hud->getLaveBubbleNum());
        hud->getEnd().gameOver();
        EXPECT_EQ(hud->getEnd().getStage(), Stage::LossOffer);
        // Accepting the offer gives three shots and puts the stage back to playing. The shots had
        // been spent down to zero, so exactly 3 are left.
        hud->getEnd().add3Bubble(true);
        EXPECT_EQ(hud->getEnd().getStage(), Stage::Playing);
        EXPECT_EQ(hud->getLaveBubbleNum(), 3);
        engine::Director::getInstance().reset();
    }
    {
        DizurevevLayer* hud = openHudOf(1);
        ASSERT_NE(hud, nullptr);
        hud->addBigScore(4000, engine::Vec2());
        for (Bubbles* bubble : gridBubbles(hud->getMapLayer())) {
            // Stops at ten started flights, the goal number of level 1. Each red bubble is decided
            // first and then sent flying, so the two counts rise together.
            if (hud->getEnd().getStartedGainGoal() == 10) break;
            if (bubble->getKey() != "red") continue;
            hud->getEnd().sureRemoveBubble(bubble);
            hud->getEnd().showRemoveBubble(bubble);
        }
        // All ten items flying: the settle starts the completion, the next one decides.
        hud->getEnd().gameOver();
        EXPECT_EQ(hud->getEnd().getStage(), Stage::Completing);
        hud->getEnd().gameOver();
        EXPECT_EQ(hud->getEnd().getStage(), Stage::Decided);
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelRules, AWinUnlocksTheNextLevelWithTwoWrites) {
    GlobalData::sharedGlobalData();
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    // Clears what opening the level has recorded, so that the count below covers saveData alone.
    umeng::MobClickCpp::reset();
    // Host events reach the analytics records once the analytics has started.
    umeng::MobClickCpp::doNotCallItFromYourCode("test-key", "test");
    hud->addBigScore(1500, engine::Vec2());
    hud->getEnd().saveData(1);
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 2);
    // A single win raises the unlock once, from 1 to 2, but the event is recorded twice; a change
    // in how often the value is written shows up here.
    EXPECT_EQ(countAnalytics("event", "max_unlock_level"), 2);
}

TEST_F(LevelRules, ItemsStillFlyingWhenTheShotsRunOutAskTheLossOfferAgainOnLanding) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    Bubbles* red = firstWithKey(hud->getMapLayer(), "red");
    ASSERT_NE(red, nullptr);
    hud->getEnd().sureRemoveBubble(red);
    hud->getEnd().showRemoveBubble(red);
    // One item is in the air while the shots go to zero. The goal is far from met, so the offer
    // comes up at once, and the flag set with it remembers that a landing is still due.
    hud->reduceBubble(hud->getLaveBubbleNum());
    hud->getEnd().gameOver();
    EXPECT_EQ(hud->getEnd().getOutcome().result, LevelOutcome::Result::LossOfferDue);
    EXPECT_EQ(hud->getEnd().getOutcome().lossOffers, 1);
    EXPECT_TRUE(hud->getEnd().getUsedGameOverButGoalArmFly());
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGameWin());

    // Long enough for the item to reach the icon. Its landing clears the flag and asks for the
    // offer again, which takes lossOffers from 1 to 2; with 1 item of 10 the end of the level must
    // still not start.
    runSeconds(3.f);
    EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 1);
    EXPECT_FALSE(hud->getEnd().getUsedGameOverButGoalArmFly());
    EXPECT_EQ(hud->getEnd().getOutcome().lossOffers, 2);
    EXPECT_FALSE(hud->getEnd().getLevelEnding());
}

TEST_F(LevelRules, CompletionStartsFromTheEndOfShotCheckThenTheNextCheckDecides) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    int flown = 0;
    for (Bubbles* bubble : gridBubbles(hud->getMapLayer())) {
        if (flown == hud->getEnd().getGoalNumber()) break;
        if (bubble->getKey() != "red") continue;
        hud->getEnd().sureRemoveBubble(bubble);
        hud->getEnd().showRemoveBubble(bubble);
        ++flown;
    }
    // The completion needs all the items to have been started, not just decided, so the test goes
    // no further if the board held too few red bubbles.
    ASSERT_EQ(hud->getEnd().getStartedGainGoal(), hud->getEnd().getGoalNumber());
    hud->addBigScore(4000, engine::Vec2());
    hud->getEnd().gameOver();
    EXPECT_TRUE(hud->getEnd().getUseComplate());
    EXPECT_TRUE(hud->getEnd().getLevelEnding());
    // The first check only starts the completion. The evaluation is not used up and there is no
    // result yet, which leaves room for the bonus to add to the score before the second check
    // settles it.
    EXPECT_FALSE(hud->getEnd().getUsedGameOver());
    EXPECT_EQ(hud->getEnd().getOutcome().result, LevelOutcome::Result::None);

    // After the bonus throw.
    hud->getEnd().gameOver();
    EXPECT_EQ(hud->getEnd().getOutcome().result, LevelOutcome::Result::Won);
    EXPECT_EQ(hud->getEnd().getOutcome().stars, 2);
    EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(1), 2);
}

TEST_F(LevelRules, TheFurBallBoostPutsTwoFurBallsOutWhenTheJarsAppear) {
    // The boost is chosen before the level opens and takes effect only when the jars appear, so
    // the test waits until the level is ready before it looks for the fur balls.
    GlobalData::sharedGlobalData()->setSlectedUiSkill(true, false, false);
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(runUntilReady(hud, 30.f));
    EXPECT_TRUE(hud->getMaoQiuToolUsed());
    const BottomGuanzi* jars = hud->getMapLayer()->getBottomGuanzi();
    ASSERT_NE(jars, nullptr);
    int furBalls = 0;
    // The comparison adds 1 for a slot that holds a fur ball and 0 for an empty one. Going over
    // the slots leaves open which two were chosen.
    for (int slot = 0; slot < BottomGuanzi::kSlotCount; ++slot) furBalls += jars->getMaoQiu(slot) != nullptr;
    EXPECT_EQ(furBalls, 2);
}

} // namespace
