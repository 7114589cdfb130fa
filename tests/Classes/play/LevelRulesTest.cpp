/*
 * Checks the rules that decide a level: what counts toward the goal, how stars follow from the
 * score, and what the end of a level saves, unlocks and offers. Goal progress runs through three
 * counts: decided when a removal is certain, started when its item sets off, and gained when it
 * lands or, for tiles, when the board is recounted. The tests raise these separately by calling
 * the HUD directly, then call gameOver, whose effect depends on them: it decides the level, starts
 * the completion or offers more shots.
 */
#include <string>
#include <vector>

#include "Classes/play/LevelSceneFixture.h"
#include "board/BottomGuanzi.h"
#include "board/NewVorodDown.h"

namespace {

class LevelRules : public LevelSceneFixture {
protected:
    // Offers every grid bubble to the goal count until the goal number is
    // reached; only those the goal type counts raise it.
    static void decideGoalItems(DizurevevLayer* hud, int wanted) {
        for (Bubbles* bubble : gridBubbles(hud->getMapLayer())) {
            // Asked before each bubble, so a call with the number already reached changes nothing.
            // When the bubbles run out first the count stays short, which the callers' own checks
            // reveal.
            if (hud->getSignGainGoal() >= wanted) return;
            hud->sureRemoveBubble(bubble);
        }
    }

    // Returns null when the grid holds no bubble of that kind.
    static Bubbles* firstWithKey(const VorodMapLayer* board, const std::string& key) {
        for (Bubbles* bubble : gridBubbles(board)) {
            if (bubble->getKey() == key) return bubble;
        }
        return nullptr;
    }

    // Takes the first grid bubble whose cell does or doesn't have a tile, as asked, and null when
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
        {2, 0, 10, "tx_star", 2000, 9000},
        {4, 2, 5, "tx_cat", 2500, 10000},
    };
    for (const auto& c : cases) {
        DizurevevLayer* hud = openHudOf(c.level);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->getGoalType(), c.goalType) << c.level;
        EXPECT_EQ(hud->getGoalNumber(), c.goalNumber) << c.level;
        EXPECT_EQ(hud->getGoalArmature(), c.armature) << c.level;
        EXPECT_EQ(hud->getGoalMap().name, c.armature) << c.level;
        // The first and third thresholds come from the level; the stars test below covers the
        // second for level 1.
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
        // addBigScore adds to the score, so the difference to the present score is passed: going
        // from 1499 to 1500 adds 1. The cases rise, which keeps the differences from being
        // negative.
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
        // Goals by kind pick the bubbles by key. The tile goal ignores the kind, so there the
        // bubbles are told apart by the tile beneath them.
        Bubbles* yes = c.counted ? firstWithKey(board, c.counted) : firstOverTile(board, true);
        Bubbles* no = c.uncounted ? firstWithKey(board, c.uncounted) : firstOverTile(board, false);
        ASSERT_TRUE(yes && no) << c.level;
        hud->sureRemoveBubble(no);
        hud->sureRemoveBubble(nullptr);
        // A bubble outside the grid (a launcher bubble) never counts.
        Bubbles* loose = Bubbles::create(yes->getData(), hud->getMapLayer());
        hud->sureRemoveBubble(loose);
        // The wrong bubble, null and the loose bubble have been offered by now, and none of them
        // may have raised the count.
        EXPECT_EQ(hud->getSignGainGoal(), 0) << c.level;
        hud->sureRemoveBubble(yes);
        EXPECT_EQ(hud->getSignGainGoal(), 1) << c.level;

        // Stops one short of the goal, at 9 of 10 on level 1, to show that the win doesn't come
        // early; the second call below adds the missing one.
        decideGoalItems(hud, hud->getGoalNumber() - 1);
        ASSERT_EQ(hud->getSignGainGoal(), hud->getGoalNumber() - 1) << c.level;
        EXPECT_FALSE(hud->isGameWin()) << c.level;
        decideGoalItems(hud, hud->getGoalNumber());
        EXPECT_TRUE(hud->isGameWin()) << c.level;
        // Deciding is not arriving: nothing has flown or landed.
        EXPECT_EQ(hud->getStartedGainGoal(), 0);
        // isGameWin looks at what is decided, while getGameWin stays false until the items are
        // actually gained.
        EXPECT_FALSE(hud->getGameWin());
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelRules, TileCountsFollowTheBoardAndNeverGoBelowZero) {
    DizurevevLayer* hud = openHudOf(5);
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->getGoalType(), 0);
    // Taking a tile back at the very start finds the counts at 0, and they must stay there.
    hud->popStarNumber();
    EXPECT_EQ(hud->getSignGainGoal(), 0);
    EXPECT_EQ(hud->getStartedGainGoal(), 0);
    EXPECT_EQ(hud->getGainGoalNumber(), 0);

    const std::vector<DOWNDATA>& tiles = LevelPapasData::getInstance()->tileList;
    ASSERT_GE(tiles.size(), 3u);
    // In the tile list x serves as the row and y as the column, in the order the board's own calls
    // take them.
    Bubbles* overTile = hud->getMapLayer()->getBubbleAt(tiles[0].x, tiles[0].y);
    ASSERT_NE(overTile, nullptr);
    // One tile is decided through its bubble, but two are uncovered on the board: the decided
    // count becomes 1 and the recount gives 2.
    hud->sureRemoveBubble(overTile);
    hud->getMapLayer()->clearCell(tiles[0].x, tiles[0].y);
    hud->getMapLayer()->clearCell(tiles[1].x, tiles[1].y);
    hud->recountTileGoal();
    EXPECT_EQ(hud->getGainGoalNumber(), 2);

    // A shot fixed onto an uncovered tile takes one back from each count.
    hud->popStarNumber();
    EXPECT_EQ(hud->getSignGainGoal(), 0);
    EXPECT_EQ(hud->getGainGoalNumber(), 1);
    // The first of these two calls brings the gained count from 1 to 0, and the second finds both
    // counts at 0 and leaves them.
    hud->popStarNumber();
    hud->popStarNumber();
    EXPECT_EQ(hud->getSignGainGoal(), 0);
    EXPECT_EQ(hud->getGainGoalNumber(), 0);
    // The next recount shows the board again.
    hud->reduceBubble(1);
    // Taking back changed the counts and not the board, where two cells are still clear, so a
    // recount returns to 2.
    EXPECT_EQ(hud->getGainGoalNumber(), 2);
}

TEST_F(LevelRules, TakingATileBackIsOnlyForTheTileGoal) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    hud->sureRemoveBubble(firstWithKey(hud->getMapLayer(), "red"));
    // Brings the gained count to 1 by hand, next to the one red bubble decided above. On a goal of
    // kind, both the taking back and the recount must leave these two values alone.
    hud->addGainGoalNumber(1);
    hud->popStarNumber();
    hud->recountTileGoal();
    EXPECT_EQ(hud->getSignGainGoal(), 1);
    EXPECT_EQ(hud->getGainGoalNumber(), 1);
}

TEST_F(LevelRules, UncoveringTheLastTileStartsTheEndOfTheLevelOnce) {
    DizurevevLayer* hud = openHudOf(5);
    ASSERT_NE(hud, nullptr);
    uncoverAllTiles(hud);
    // Clearing the cells doesn't start the ending by itself; it is noticed at the recount that
    // taking a shot brings.
    EXPECT_FALSE(hud->getLevelEnding());
    hud->reduceBubble(1);
    EXPECT_EQ(hud->getGainGoalNumber(), hud->getGoalNumber());
    EXPECT_TRUE(hud->getGameWin());
    EXPECT_TRUE(hud->getLevelEnding());
    // The end-of-shot check does not start it a second time.
    hud->gameOver();
    // getUseComplate turns true when gameOver starts the completion itself. Here the recount has
    // started it already, so it stays false.
    EXPECT_FALSE(hud->getUseComplate());
}

TEST_F(LevelRules, TilesUncoveredByFallingBubblesWinTheLevelAtTheEndOfTheCompletion) {
    DizurevevLayer* hud = openHudOf(5);
    ASSERT_NE(hud, nullptr);
    uncoverAllTiles(hud);
    hud->reduceBubble(1);
    ASSERT_TRUE(hud->getGameWin());
    // No tile was counted at a pop: the bubbles on them fell.
    ASSERT_EQ(hud->getSignGainGoal(), 0);
    // Far above the thresholds of level 5, so that the score can't be what loses the level, and
    // three stars are saved.
    hud->addBigScore(100000, engine::Vec2());
    // The ending already runs, so this call stands for the check at its close and decides the
    // level.
    hud->gameOver();
    EXPECT_EQ(hud->getOutcome().result, LevelOutcome::Result::Won);
    EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(5), 3);
}

TEST_F(LevelRules, TheEndOfALevelDecidesSavesAndUnlocks) {
    // One row is one finished level: what was stored before, how it was played, and what must be
    // stored and shown afterwards. Best score and stars are kept rather than overwritten: 4000
    // points with 2 stars leave a stored 9000 with 3 as they are. A goal reached below the first
    // star, at 1499, is lost and saves nothing.
    const struct {
        const char* name;
        int level;
        // A win moves the unlocked level on from 1 to 2 when level 1 is the highest unlocked. With
        // 3 already stored, winning level 1 leaves it at 3.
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
        // Starts as the opposite of what is expected, so the check at the end passes only when the
        // flag has really been written.
        global->setGameWin(!c.gameWin);
        UserData* user = UserData::sharedUserData();
        user->SetUnlockLevel(c.storedUnlock);
        user->SetLevelScore(c.level, c.storedScore);
        user->SetLevelStarNum(c.level, c.storedStars);

        DizurevevLayer* hud = openHudOf(c.level);
        ASSERT_NE(hud, nullptr) << c.name;
        hud->addBigScore(c.score, engine::Vec2());
        // Either the goal is decided with shots to spare, or the remaining shots are taken away
        // with the goal still open.
        if (c.goalReached) {
            decideGoalItems(hud, hud->getGoalNumber());
        } else {
            hud->reduceBubble(hud->getLaveBubbleNum());
        }
        // No item was sent flying, so the level is decided in this one call without a completion
        // before it.
        hud->gameOver();

        const LevelOutcome& outcome = hud->getOutcome();
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_EQ(outcome.dialog, c.dialog) << c.name;
        // The loss offer opens the end again for the shots it may give.
        EXPECT_EQ(hud->getUsedGameOver(), c.result != LevelOutcome::Result::LossOfferDue) << c.name;
        EXPECT_FALSE(hud->getLevelEnding()) << c.name;
        EXPECT_EQ(user->GetLevelScore(c.level), c.savedScore) << c.name;
        EXPECT_EQ(user->GetLevelStarNum(c.level), c.savedStars) << c.name;
        EXPECT_EQ(user->GetUnlockLevel(), c.unlockAfter) << c.name;
        EXPECT_EQ(global->getGameWin(), c.gameWin) << c.name;
        // Neither value can come from a level, so results that were not handed over would show.
        int handedScore = -1, handedStars = -1;
        global->getCurrentGainScoreandStar(handedScore, handedStars);
        // The score handed on is that of this play and not the best one: 4000 where the saved
        // score remains 9000.
        EXPECT_EQ(handedScore, c.score) << c.name;
        EXPECT_EQ(handedStars, hud->getStarNum()) << c.name;

        // The evaluation runs once: a second call changes nothing (out of
        // shots, the offer already up stops it).
        const int offers = outcome.lossOffers;
        const LevelOutcome::Dialog dialog = outcome.dialog;
        // Enough to change the result if the level were evaluated again: 4000 would become 14000
        // and beat the stored 9000, and 1499 would earn stars.
        hud->addBigScore(10000, engine::Vec2());
        hud->gameOver();
        EXPECT_EQ(user->GetLevelScore(c.level), c.savedScore) << c.name;
        if (c.result != LevelOutcome::Result::LossOfferDue) {
            EXPECT_EQ(hud->getOutcome().lossOffers, offers) << c.name;
        }
        EXPECT_EQ(hud->getOutcome().dialog, dialog) << c.name;
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelRules, AWinUnlocksTheNextLevelWithTwoWrites) {
    GlobalData::sharedGlobalData();
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    // Empties the records so that the count below covers this one win.
    umeng::MobClickCpp::reset();
    // Host events reach the analytics records once the analytics has started.
    umeng::MobClickCpp::doNotCallItFromYourCode("test-key", "test");
    // Exactly the first star of level 1, the least score that wins it.
    hud->addBigScore(1500, engine::Vec2());
    hud->saveData(1);
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 2);
    // The unlocked level is written twice in a single win, and each write leaves one event.
    EXPECT_EQ(countAnalytics("event", "max_unlock_level"), 2);
}

TEST_F(LevelRules, ItemsStillFlyingWhenTheShotsRunOutAskTheLossOfferAgainOnLanding) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    Bubbles* red = firstWithKey(hud->getMapLayer(), "red");
    ASSERT_NE(red, nullptr);
    // Decides one red bubble and sends its item off, so that it is still in the air when the shots
    // are gone.
    hud->sureRemoveBubble(red);
    hud->showRemoveBubble(red);
    hud->reduceBubble(hud->getLaveBubbleNum());
    hud->gameOver();
    EXPECT_EQ(hud->getOutcome().result, LevelOutcome::Result::LossOfferDue);
    EXPECT_EQ(hud->getOutcome().lossOffers, 1);
    // Remembers that the end was asked for while an item was flying, so its landing has to ask
    // again.
    EXPECT_TRUE(hud->getUsedGameOverButGoalArmFly());
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGameWin());

    // Long enough for the item to reach the icon. Its landing gains one item, clears the flag and
    // brings the second loss offer, as one of ten doesn't reach the goal.
    runSeconds(3.f);
    EXPECT_EQ(hud->getGainGoalNumber(), 1);
    EXPECT_FALSE(hud->getUsedGameOverButGoalArmFly());
    EXPECT_EQ(hud->getOutcome().lossOffers, 2);
    EXPECT_FALSE(hud->getLevelEnding());
}

TEST_F(LevelRules, CompletionStartsFromTheEndOfShotCheckThenTheNextCheckDecides) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    int flown = 0;
    for (Bubbles* bubble : gridBubbles(hud->getMapLayer())) {
        if (flown == hud->getGoalNumber()) break;
        // Level 1 collects red bubbles, so the others are passed over; ten of them are both
        // decided and sent off.
        if (bubble->getKey() != "red") continue;
        hud->sureRemoveBubble(bubble);
        hud->showRemoveBubble(bubble);
        ++flown;
    }
    ASSERT_EQ(hud->getStartedGainGoal(), hud->getGoalNumber());
    hud->addBigScore(4000, engine::Vec2());
    // With as many items started as the goal asks for, this call starts the completion and leaves
    // the outcome open. The end is not marked as used, so that a later call can still decide.
    hud->gameOver();
    EXPECT_TRUE(hud->getUseComplate());
    EXPECT_TRUE(hud->getLevelEnding());
    EXPECT_FALSE(hud->getUsedGameOver());
    EXPECT_EQ(hud->getOutcome().result, LevelOutcome::Result::None);

    // After the bonus throw.
    hud->gameOver();
    EXPECT_EQ(hud->getOutcome().result, LevelOutcome::Result::Won);
    // 4000 points are exactly two stars on level 1.
    EXPECT_EQ(hud->getOutcome().stars, 2);
    EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(1), 2);
}

TEST_F(LevelRules, TheFurBallBoostPutsTwoFurBallsOutWhenTheJarsAppear) {
    // Chosen before the level opens, since the boost is applied while the level gets ready.
    GlobalData::sharedGlobalData()->setSlectedUiSkill(true, false, false);
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    // The jars come out during the opening, so the level has to run until it is ready before they
    // are looked at.
    ASSERT_TRUE(runUntilReady(hud, 30.f));
    EXPECT_TRUE(hud->getMaoQiuToolUsed());
    const BottomGuanzi* jars = hud->getMapLayer()->getBottomGuanzi();
    ASSERT_NE(jars, nullptr);
    int furBalls = 0;
    // Adds 1 for a slot that holds a fur ball and 0 for an empty one, where getMaoQiu returns
    // null.
    for (int slot = 0; slot < BottomGuanzi::kSlotCount; ++slot) furBalls += jars->getMaoQiu(slot) != nullptr;
    EXPECT_EQ(furBalls, 2);
}

} // namespace
