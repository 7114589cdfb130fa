/*
 * Plays single shots on a small hand-built board and checks what the special kinds of bubble do to
 * it: air, black hole, lightning, gems, skill shots, clouds, rocks and fur balls. A test places
 * bubbles by row and column, with row 0 at the top, then fires through shoot() or puts contacts
 * straight into the contact listener's lists. It then runs frames until the rule has acted and
 * reads cells, flags, animation names and the score. Injected contacts go in just before
 * runFrames(1), since that frame handles and empties the lists. Bubble pointers are kept from
 * before the shot, because a popped bubble can no longer be found through its cell.
 */
#include <ostream>
#include <string>
#include <vector>

#include "Classes/rules/RulesFixture.h"
#include "board/BottomGuanzi.h"
#include "board/ContactListener.h"
#include "board/MQDown.h"
#include "board/MoveLayerUtility.h"
#include "engine/animation/ArmatureAnimation.h"

namespace {

// Popped where it hung, as opposed to dropped towards the jars.
bool popsInPlace(const Bubbles* bubble) {
    // Accepts both the wait before the removal and the removal itself, so the answer does not
    // depend on which of the two the test happens to catch.
    return (bubble->getIsWaitRemove() || bubble->getIsRemoving()) && !bubble->getIsfall();
}

// Without an armature the result is empty, so a comparison with a movement name fails instead of
// crashing the test.
std::string movementOf(const engine::Armature* armature) {
    return armature ? armature->getAnimation()->getCurrentMovementID() : std::string();
}

// The bubble needs a body, so this cannot be used on a placeholder gem.
b2Fixture* fixtureOf(const Bubbles* bubble) { return bubble->GetBody()->GetFixtureList(); }

} // namespace

class BubbleKindRulesTest : public RulesFixture {
protected:
    // Cells first to last of a row, all of one key.
    void fillRow(int row, int first, int last, const std::string& key) {
        // Both ends count: first 3 and last 7 place five bubbles.
        for (int col = first; col <= last; ++col) put(key, row, col);
    }

    // A board bubble with a cloud cover, built from a level cell as the board builder does.
    Bubbles* putCovered(const std::string& key, int row, int col) {
        // In a level cell x is the row and y the column. F asks for the cover.
        LEVELDATA cell;
        cell.key = key;
        cell.x = row;
        cell.y = col;
        cell.F = "cloud";
        return place(Bubbles::create(cell, board), row, col);
    }

    // Loads a shooter of the key, lets the skill change it, and fires at a cell.
    Bubbles* shoot(const std::string& key, int row, int col, void (Bubbles::*skill)() = nullptr) {
        // The skill has to act between loading and firing, while the bubble is still in the
        // launcher. On failure the reason is recorded and null returned, so callers must ASSERT on
        // the result before using it.
        Bubbles* shooter = loadShooter(key);
        if (!shooter) {
            ADD_FAILURE() << "no shooter of " << key;
            return nullptr;
        }
        if (skill) (shooter->*skill)();
        if (!fireAt(screenPointOf(row, col))) {
            ADD_FAILURE() << "the shooter did not fire at " << row << ", " << col;
            return nullptr;
        }
        return shooter;
    }

    // Gives write access even though the method is const: tests push contacts into the listener's
    // lists through it.
    ContactListener& contacts() const { return *board->getContactListener(); }

    bool isEmpty(int row, int col) const { return board->getBubbleAt(row, col) == nullptr; }
};

// --- air

// The rock beside the lower air bubble stays: only an ordinary bubble's pop breaks rocks.
TEST_F(BubbleKindRulesTest, AShotPopsTheAirBubblesItPassesAndLandsBeyondThem) {
    fillRow(0, 3, 7, "red");
    Bubbles* lower = put("air", 2, 5);
    Bubbles* upper = put("air", 1, 5);
    // Row 2 column 6 touches columns 5 and 6 of row 1. This bubble therefore holds the rock up
    // once the air at (1, 5) has popped.
    put("yellow", 1, 6);
    Bubbles* rock = put("rock", 2, 6);
    Bubbles* shot = shoot("blue", 0, 5);
    ASSERT_NE(shot, nullptr);
    runSeconds(1.5f);

    EXPECT_TRUE(popsInPlace(lower));
    EXPECT_TRUE(popsInPlace(upper));
    // Two air bubbles at 20 points each.
    EXPECT_EQ(score(), 40);
    // Fixed in row 1, where the upper air bubble was: it flew through both.
    int bluesInRow1 = 0;
    // Looks for the landed bubble by key over the whole row, because the exact column depends on
    // the flight.
    for (int col = 0; col < columnsInRow(1); ++col)
        bluesInRow1 += board->getBubbleAt(1, col) && board->getBubbleAt(1, col)->getKey() == "blue";
    EXPECT_EQ(bluesInRow1, 1);
    EXPECT_TRUE(isEmpty(2, 5));
    EXPECT_EQ(board->getBubbleAt(2, 6), rock);
}

TEST_F(BubbleKindRulesTest, OfTwoAirBubblesTouchedInOneFrameOnlyTheFirstPops) {
    fillRow(0, 3, 7, "red");
    Bubbles* first = put("air", 1, 4);
    Bubbles* second = put("air", 1, 5);
    // Aimed at column 9, away from both air bubbles, so the flight itself adds no contact in the
    // frame that is run.
    Bubbles* shot = shoot("blue", 0, 9);
    ASSERT_NE(shot, nullptr);
    // Contacts in either fixture order, as the physics reports them, right after the shot.
    contacts()._kongqiContacts.push_back({fixtureOf(first), fixtureOf(shot)});
    contacts()._kongqiContacts.push_back({fixtureOf(shot), fixtureOf(second)});
    runFrames(1);

    EXPECT_TRUE(contacts()._kongqiContacts.empty());
    EXPECT_TRUE(isEmpty(1, 4));
    // The second contact was dropped with the list and not kept for a later frame.
    EXPECT_EQ(board->getBubbleAt(1, 5), second);
    EXPECT_FALSE(second->getIsWaitRemove());
    runSeconds(1.f);
    // One pop gives 20; a second one, even a late one, would make it 40.
    EXPECT_EQ(score(), 20);
}

// A board hanging down to the launcher touches its bubbles; they are not shots.
TEST_F(BubbleKindRulesTest, ALauncherBubbleTouchingTheBoardIsNoShot) {
    fillRow(0, 3, 7, "red");
    Bubbles* air = put("air", 1, 4);
    Bubbles* hole = put("blackhole", 1, 6);
    // This bubble still sits in the launcher. The contacts below are like those of a real hit
    // except that nothing was fired.
    Bubbles* shooter = board->getLauncher().getShooterBubble();
    ASSERT_NE(shooter, nullptr);
    contacts()._kongqiContacts.push_back({fixtureOf(shooter), fixtureOf(air)});
    contacts()._heidongContacts.push_back({fixtureOf(hole), fixtureOf(shooter)});
    runFrames(1);

    EXPECT_EQ(board->getBubbleAt(1, 4), air);
    // 3 is the full count of a new black hole, so the touch cost it nothing.
    EXPECT_EQ(hole->getLefe(), 3);
    EXPECT_EQ(board->getLauncher().getShooterBubble(), shooter);
    EXPECT_NE(shooter->getParent(), nullptr);
}

// --- black hole

TEST_F(BubbleKindRulesTest, ABlackHoleSwallowsTwoShotsAndBurstsOnTheThird) {
    fillRow(0, 3, 7, "red");
    Bubbles* hole = put("blackhole", 1, 5);
    // The two hits play different movements, in this order, which shows that the hole counts them.
    for (const std::string movement : {"heidong_Hit", "heidong_Hit01"}) {
        Bubbles* shot = shoot("blue", 1, 5);
        ASSERT_NE(shot, nullptr);
        // A swallowed shot leaves the scene without being fixed, so losing its parent marks the
        // moment.
        ASSERT_TRUE(runSecondsUntil([shot] { return shot->getParent() == nullptr; }, 2.f)) << movement;
        EXPECT_EQ(movementOf(hole->getArmature()), movement);
        runSeconds(1.f);
        EXPECT_EQ(board->getBubbleAt(1, 5), hole) << movement;
        // Five red bubbles and the hole; a shot that attached would make seven.
        EXPECT_EQ(board->getBoardBubbles().size(), 6u) << "nothing attached at " << movement;
        EXPECT_EQ(score(), 0) << movement;
        // The board must come to rest before the next shooter can be loaded and fired.
        settle();
    }
    // Two swallowed shots took the count from 3 to 1; the third uses up the last.
    EXPECT_EQ(hole->getLefe(), 1);
    Bubbles* third = shoot("blue", 1, 5);
    ASSERT_NE(third, nullptr);
    runSeconds(1.f);
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_TRUE(popsInPlace(hole));
    EXPECT_EQ(score(), 300);
    // The five red bubbles of row 0 are left: the burst harms no neighbour, and the third shot is
    // not fixed either.
    EXPECT_EQ(board->getBoardBubbles().size(), 5u);
}

// --- lightning

struct LightningRowCase {
    int row;
    int lightningCol;
    // First of three cells in the row below, clear of the shot's path, that hang only from the row.
    int hangingCol;
};

// GoogleTest finds PrintTo by the argument's type and uses it to name the case in failure messages
// instead of dumping bytes.
void PrintTo(const LightningRowCase& c, std::ostream* out) { *out << "row " << c.row; }

class KindRulesLightningRowTest : public BubbleKindRulesTest, public ::testing::WithParamInterface<LightningRowCase> {};

// Every cell of the row with a body goes, whatever its kind; a gem kept as a
// placeholder (no body) stays, and so does the row above. Of what hung from
// the row, rock and gem pop where they are and the ordinary bubble drops.
TEST_P(KindRulesLightningRowTest, AShotAtALightningBubbleClearsItsRow) {
    const LightningRowCase& param = GetParam();
    const int row = param.row;
    // For row 0 there is nothing above. For row 1 a full row 0 carries it and shows that the
    // lightning does not reach up.
    if (row > 0) fillRow(0, 0, columnsInRow(0) - 1, "red");
    // From column 1 the keys run blackhole, gem, yellow, air and then repeat. Column 5 would be a
    // rock but holds the lightning in both cases.
    const std::vector<std::string> keys = {"rock", "blackhole", "gem", "yellow", "air"};
    // The 1 after the column makes the gem a placeholder.
    Bubbles* placeholder = put("gem", row, 0, 1);
    for (int col = 1; col < columnsInRow(row); ++col) {
        if (col == param.lightningCol) put("lightning", row, col);
        else put(keys[static_cast<size_t>(col) % keys.size()], row, col);
    }
    Bubbles* rock = put("rock", row + 1, param.hangingCol);
    Bubbles* gem = put("gem", row + 1, param.hangingCol + 1);
    Bubbles* green = put("green", row + 1, param.hangingCol + 2);
    ASSERT_NE(shoot("blue", row, param.lightningCol), nullptr);
    // Stops at the moment the row goes, while the bubbles below still carry the flags that tell
    // popping from dropping.
    ASSERT_TRUE(runSecondsUntil([&] { return isEmpty(row, param.lightningCol); }, 2.f));

    for (int col = 1; col < columnsInRow(row); ++col) EXPECT_TRUE(isEmpty(row, col)) << "column " << col;
    EXPECT_EQ(board->getBubbleAt(row, 0), placeholder);
    // The row > 0 in the condition skips the loop for the row 0 case, where that row has just been
    // cleared.
    for (int col = 0; row > 0 && col < columnsInRow(0); ++col) EXPECT_FALSE(isEmpty(0, col)) << "row 0, column " << col;
    EXPECT_TRUE(popsInPlace(rock));
    EXPECT_TRUE(popsInPlace(gem));
    EXPECT_TRUE(green->getIsfall());
    runSeconds(1.f);
    // Nothing was fixed: the shot popped with the row.
    for (Bubbles* bubble : board->getBoardBubbles()) EXPECT_NE(bubble->getKey(), "blue");
}

// Even and odd rows are shifted against each other, so a cell's neighbours above and below have
// other columns in each; both are tried. The lambda names the cases "row0" and "row1".
INSTANTIATE_TEST_SUITE_P(KindRulesEvenAndOddRows, KindRulesLightningRowTest,
                         ::testing::Values(LightningRowCase{0, 5, 1}, LightningRowCase{1, 5, 2}),
                         [](const auto& info) { return "row" + std::to_string(info.param.row); });

// --- gems

struct GemHitCase {
    const char* shot;
    bool blowsUp;
};

void PrintTo(const GemHitCase& c, std::ostream* out) { *out << c.shot << " shot"; }

class KindRulesGemHitTest : public BubbleKindRulesTest, public ::testing::WithParamInterface<GemHitCase> {};

// A red gem (colour 1) hanging from row 0 with four neighbours, hit from below.
TEST_P(KindRulesGemHitTest, AShotOfTheGemsColourBlowsItUpElseRecoloursItAndAttaches) {
    const GemHitCase& param = GetParam();
    // None of the bubbles around the gem is red or blue, so neither shot forms a colour group and
    // what disappears is the gem's doing.
    fillRow(0, 3, 4, "yellow");
    put("green", 0, 5);
    put("purple", 0, 6);
    put("yellow", 0, 7);
    put("orange", 1, 4);
    put("purple", 1, 6);
    // The 0 makes it a goal gem and not a placeholder; the 1 is its colour, red.
    Bubbles* gem = put("gem", 1, 5, 0, 1);
    const std::vector<RowCol> neighbours = {{1, 4}, {1, 6}, {0, 5}, {0, 6}};
    const std::vector<RowCol> others = {{0, 3}, {0, 4}, {0, 7}};
    Bubbles* shot = shoot(param.shot, 1, 5);
    ASSERT_NE(shot, nullptr);
    // The shot is marked as removing in both outcomes, so one wait serves the two cases.
    ASSERT_TRUE(runSecondsUntil([shot] { return shot->getIsRemoving(); }, 2.f));

    for (const RowCol& cell : neighbours)
        EXPECT_EQ(isEmpty(cell.row, cell.col), param.blowsUp) << cell.row << ", " << cell.col;
    // These cells lie one step beyond the gem's neighbours and hang from the top row, so they
    // neither burst nor drop.
    for (const RowCol& cell : others) EXPECT_FALSE(isEmpty(cell.row, cell.col)) << cell.row << ", " << cell.col;
    std::vector<RowCol> around;
    GetAround(1, 5, around);
    int fixedShots = 0;
    // The landing cell may be one of several, so the cells around the gem are searched for the
    // shot's key. The bubbles placed there have other keys, so a count of 1 means the shot
    // attached.
    for (const RowCol& cell : around) {
        const Bubbles* bubble = board->getBubbleAt(cell.row, cell.col);
        fixedShots += bubble && bubble->getKey() == param.shot;
    }
    if (param.blowsUp) {
        EXPECT_TRUE(popsInPlace(gem));
        EXPECT_EQ(fixedShots, 0);
    } else {
        EXPECT_EQ(board->getBubbleAt(1, 5), gem);
        // The gem takes the shot's colour number and the matching animation: number 2 would give
        // gemColor 2 and "gem_2_Static".
        EXPECT_EQ(gem->getData().gemColor, std::stoi(shot->getData().colorNumber));
        EXPECT_EQ(movementOf(gem->getArmature()), "gem_" + shot->getData().colorNumber + "_Static");
        EXPECT_EQ(fixedShots, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(KindRulesOwnAndOtherColour, KindRulesGemHitTest,
                         ::testing::Values(GemHitCase{"red", true}, GemHitCase{"blue", false}),
                         [](const auto& info) { return std::string(info.param.shot); });

struct GroundGemCase {
    const char* shot;
    bool blowsUp;
};

void PrintTo(const GroundGemCase& c, std::ostream* out) { *out << c.shot << " shot"; }

class KindRulesGroundGemTest : public BubbleKindRulesTest, public ::testing::WithParamInterface<GroundGemCase> {};

// The shot is fixed at (0, 6) beside a placeholder gem (0, 5). Of that gem's
// neighbours, (0, 4) comes first but is a placeholder too; the rule acts on
// the goal gem (1, 4), a red one.
TEST_P(KindRulesGroundGemTest, AFixNextToAGemActsOnTheGoalGemBesideIt) {
    const GroundGemCase& param = GetParam();
    put("yellow", 0, 3);
    put("gem", 0, 4, 1, 1);
    put("gem", 0, 5, 1, 1);
    Bubbles* goalGem = put("gem", 1, 4, 0, 1);
    put("orange", 1, 3);
    put("green", 2, 4);
    put("purple", 0, 9);
    Bubbles* shot = shoot(param.shot, 0, 6);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(runSecondsUntil([shot] { return shot->getIsRemoving(); }, 2.f));

    // The neighbours of the goal gem (1, 4) that hold a bubble, placeholders included, and last
    // the fixed shot at (0, 6), which does not touch that gem but goes with it.
    const std::vector<RowCol> struck = {{0, 4}, {0, 5}, {1, 3}, {2, 4}, {0, 6}};
    for (const RowCol& cell : struck)
        EXPECT_EQ(isEmpty(cell.row, cell.col), param.blowsUp) << cell.row << ", " << cell.col;
    EXPECT_FALSE(isEmpty(0, 3));
    EXPECT_FALSE(isEmpty(0, 9));
    if (param.blowsUp) {
        EXPECT_TRUE(popsInPlace(goalGem));
    } else {
        EXPECT_EQ(board->getBubbleAt(1, 4), goalGem);
        // The colour is read from the bubble now fixed at (0, 6).
        EXPECT_EQ(goalGem->getData().gemColor, std::stoi(board->getBubbleAt(0, 6)->getData().colorNumber));
        // The placeholder was found first but keeps its red: the recolouring passes it over.
        EXPECT_EQ(board->getBubbleAt(0, 4)->getData().gemColor, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(KindRulesOwnAndOtherColour, KindRulesGroundGemTest,
                         ::testing::Values(GroundGemCase{"red", true}, GroundGemCase{"blue", false}),
                         [](const auto& info) { return std::string(info.param.shot); });

// --- skill shots

TEST_F(BubbleKindRulesTest, ABombTakesTheBubblesAroundItsLandingCellButNotTheGems) {
    // The bomb comes to rest below the two gems. At (1, 4) it touches both gems and the blue at
    // (1, 3), so one bubble goes; at (1, 5) it touches one gem, the red at (0, 6) and the blue at
    // (1, 6), so two go. Either way something is taken and a gem is spared.
    fillRow(0, 2, 3, "red");
    put("gem", 0, 4, 0, 2);
    put("gem", 0, 5, 0, 2);
    fillRow(0, 6, 8, "red");
    put("blue", 1, 3);
    put("blue", 1, 6);
    // A picture of both rows before the shot, null where a cell is empty. Afterwards it tells
    // which cells lost a bubble and what kind that was.
    std::vector<std::vector<const Bubbles*>> before(2, std::vector<const Bubbles*>(kBoardColumns));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < columnsInRow(row); ++col) before[row][col] = board->getBubbleAt(row, col);
    Bubbles* bomb = shoot("red", 0, 5, &Bubbles::changeToZhaDan);
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(runSecondsUntil([bomb] { return bomb->getIsRemoving(); }, 2.f));
    EXPECT_EQ(movementOf(bomb->getArmature()), "tx_zhadan_Remove");

    // The expected cells are worked out from where the board says the bomb landed, so the test
    // does not depend on the exact flight.
    const RowCol landing(static_cast<int>(board->getLandingCell().row), static_cast<int>(board->getLandingCell().col));
    EXPECT_TRUE(isEmpty(landing.row, landing.col));
    std::vector<RowCol> around;
    GetAround(landing.row, landing.col, around);
    int taken = 0;
    int sparedGems = 0;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubbles* was = before[row][col];
            if (!was) continue;
            const bool struck = std::find(around.begin(), around.end(), RowCol(row, col)) != around.end();
            const bool expectGone = struck && was->getKind() != 6; // gems stay
            EXPECT_EQ(isEmpty(row, col), expectGone) << was->getKey() << " at " << row << ", " << col;
            taken += expectGone;
            sparedGems += struck && !expectGone;
        }
    }
    // Without these two checks the loop could pass with no bubble in reach or no gem among the
    // neighbours.
    EXPECT_GE(taken, 1);
    EXPECT_GE(sparedGems, 1);
    runSeconds(1.f);
    EXPECT_EQ(bomb->getParent(), nullptr);
    // 5 points for each bubble taken: 5 for a landing at (1, 4), 10 at (1, 5).
    EXPECT_EQ(score(), 5 * taken);
}

struct ColourBallCase {
    const char* lowestKey;
    bool bandGoes;
};

void PrintTo(const ColourBallCase& c, std::ostream* out) { *out << "lowest " << c.lowestKey; }

class KindRulesColourBallTest : public BubbleKindRulesTest, public ::testing::WithParamInterface<ColourBallCase> {};

// Two columns hang from row 0 down to row 14, clear of the launcher: red in
// column 2 (its lowest cell as the case says) and blue in column 8. The
// colour ball hits the lowest cell of column 2 once the board has scrolled.
TEST_P(KindRulesColourBallTest, AColourBallTakesItsTargetsKeyFromTheLowestRowUpToTenAboveButNoGem) {
    const ColourBallCase& param = GetParam();
    // With the lowest row at 14 the ball reaches up to row 4. Rows 0 to 3 are left over to show
    // where the band ends.
    constexpr int kLowest = 14;
    for (int row = 0; row <= kLowest; ++row) {
        put(row == kLowest ? param.lowestKey : "red", row, 2);
        put("blue", row, 8);
    }
    MoveLayer* scroller = board->getScroller();
    runFrame(); // the scroller's last lowest y still dates from the empty board
    // The long columns make the board scroll; firing earlier would aim at a cell that is still
    // moving.
    ASSERT_TRUE(runSecondsUntil([scroller] { return scroller->getLastLowestY() >= scroller->getBandBottom(); }, 10.f));
    settle();
    ASSERT_EQ(scroller->getUtility()->getLowestRow(), kLowest);
    const size_t bubblesBefore = board->getBoardBubbles().size();
    Bubbles* ball = shoot("red", kLowest, 2, &Bubbles::changeToCaiQiu);
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(runSecondsUntil([ball] { return ball->getIsRemove(); }, 3.f));
    EXPECT_EQ(movementOf(ball->getArmature()), "tx_caiqiu_Remove");

    for (int row = 0; row <= kLowest; ++row) {
        // Eleven cells, rows 4 to 14, go when the target is red. With a gem as target the whole
        // column stays, its red bubbles too.
        EXPECT_EQ(isEmpty(row, 2), param.bandGoes && row >= kLowest - 10) << "row " << row;
        EXPECT_FALSE(isEmpty(row, 8)) << "row " << row;
    }
    if (!param.bandGoes) {
        // The ball is not fixed on the board, so the count is unchanged to the bubble.
        EXPECT_EQ(board->getBoardBubbles().size(), bubblesBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(KindRulesRedAndGemTargets, KindRulesColourBallTest,
                         ::testing::Values(ColourBallCase{"red", true}, ColourBallCase{"gem", false}),
                         [](const auto& info) { return std::string(info.param.lowestKey); });

TEST_F(BubbleKindRulesTest, AFireballBurnsThroughFiveBubblesAndEndsAtAGem) {
    put("red", 0, 5);
    Bubbles* gem = put("gem", 1, 5, 0, 2);
    const std::vector<std::string> burnt = {"red", "blue", "yellow", "green", "purple"};
    // Fills rows 2 to 6, red at the top and purple at the bottom. The fireball comes from below
    // and meets purple first, so nothing is left hanging under a burnt cell.
    for (size_t i = 0; i < burnt.size(); ++i) put(burnt[i], static_cast<int>(i) + 2, 5);
    Bubbles* fireball = shoot("red", 0, 5, &Bubbles::changeToHuoQiu);
    ASSERT_NE(fireball, nullptr);
    ASSERT_TRUE(runSecondsUntil([fireball] { return fireball->getIsRemoving(); }, 3.f));
    EXPECT_EQ(movementOf(fireball->getArmature()), "tx_fireball_Remove");

    for (int row = 2; row <= 6; ++row) EXPECT_TRUE(isEmpty(row, 5)) << "row " << row;
    EXPECT_EQ(board->getBubbleAt(1, 5), gem);
    // The red above the gem shows that the fireball ended there and did not pass on to the top
    // row.
    EXPECT_FALSE(isEmpty(0, 5));
    runSeconds(1.f);
    EXPECT_EQ(fireball->getParent(), nullptr);
    // Five burnt bubbles at 5 points each; the gem adds nothing.
    EXPECT_EQ(score(), 25);
}

// Contacts of one frame, as the physics would report them right after the shot.
TEST_F(BubbleKindRulesTest, AFireballTakesEveryBubbleOfTheFrameUpToAGem) {
    fillRow(0, 2, 8, "yellow");
    Bubbles* gem = put("gem", 1, 4, 0, 2);
    Bubbles* fireball = shoot("red", 0, 9, &Bubbles::changeToHuoQiu);
    ASSERT_NE(fireball, nullptr);
    const auto at = [this](int col) { return fixtureOf(board->getBubbleAt(0, col)); };
    // The order of the list matters: columns 3 and 5 come before the gem and burn, column 7 comes
    // after it and stays. The second pair has its fixtures swapped, as physics may report them
    // either way round.
    contacts()._huoqiuContacts.push_back({fixtureOf(fireball), at(3)});
    contacts()._huoqiuContacts.push_back({at(5), fixtureOf(fireball)});
    contacts()._huoqiuContacts.push_back({fixtureOf(fireball), fixtureOf(gem)});
    contacts()._huoqiuContacts.push_back({fixtureOf(fireball), at(7)});
    runFrames(1);

    EXPECT_TRUE(isEmpty(0, 3));
    EXPECT_TRUE(isEmpty(0, 5));
    EXPECT_EQ(board->getBubbleAt(1, 4), gem);
    EXPECT_FALSE(isEmpty(0, 7));
    EXPECT_TRUE(fireball->getIsRemoving());
    EXPECT_TRUE(contacts()._huoqiuContacts.empty());
}

// --- cloud cover and rock

TEST_F(BubbleKindRulesTest, AFixLiftsTheCloudsRightNextToItOnly) {
    fillRow(0, 2, 8, "yellow");
    // The shot aimed at (1, 5) comes to rest next to column 4, while column 2 is out of its reach.
    // The two covered bubbles are red and the shot is blue, so no group pops.
    Bubbles* beside = putCovered("red", 1, 4);
    Bubbles* farther = putCovered("red", 1, 2);
    // The flag is set while the cloud covers the bubble, and cleared when the cloud lifts.
    ASSERT_TRUE(beside->getIsFunction());
    Bubbles* shot = shoot("blue", 1, 5);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(runSecondsUntil([shot] { return shot->getIsRemoving(); }, 2.f));

    EXPECT_FALSE(beside->getIsFunction());
    // The cover is an armature of its own, so its removal is seen there and not on the bubble's.
    EXPECT_EQ(movementOf(beside->getCover()), "tx_yunduo_Remove");
    EXPECT_TRUE(farther->getIsFunction());
}

TEST_F(BubbleKindRulesTest, TheRocksNextToAPoppedGroupBreak) {
    put("rock", 0, 3);
    fillRow(0, 4, 5, "red");
    put("rock", 0, 6);
    Bubbles* farRock = put("rock", 0, 9);
    const std::vector<RowCol> besideGroup = {{0, 3}, {0, 6}};
    // The shot joins the two red bubbles to make a group of three, which pops. The rocks on both
    // sides touch that group; the one in column 9 does not.
    ASSERT_NE(shoot("red", 0, 5), nullptr);
    runSeconds(1.5f);

    for (const RowCol& cell : besideGroup) EXPECT_TRUE(isEmpty(cell.row, cell.col)) << cell.col;
    EXPECT_EQ(board->getBubbleAt(0, 9), farRock);
    // Only the far rock is left, so the shot went with its group.
    EXPECT_EQ(board->getBoardBubbles().size(), 1u);
}

// --- fur balls

TEST_F(BubbleKindRulesTest, OnlyTheFirstFurBallContactOfAFrameScores) {
    BottomGuanzi* jars = board->getBottomGuanzi();
    ASSERT_NE(jars, nullptr);
    jars->addMaoQiu();
    MQDown* furBall = nullptr;
    // The test does not rely on which slot the new fur ball took: it searches them in order and
    // stops at the first one found.
    for (int slot = 0; slot < BottomGuanzi::kSlotCount && !furBall; ++slot) furBall = jars->getMaoQiu(slot);
    ASSERT_NE(furBall, nullptr);
    ASSERT_NE(furBall->getBody(), nullptr);
    Bubbles* first = put("red", 0, 3);
    Bubbles* second = put("blue", 0, 7);
    b2Fixture* holder = furBall->getBody()->GetFixtureList();
    // Two bubbles touch the same fur ball in one frame, with the fixtures in either order.
    contacts()._maoqiuContacts.push_back({fixtureOf(first), holder});
    contacts()._maoqiuContacts.push_back({holder, fixtureOf(second)});
    runFrames(1);

    EXPECT_EQ(first->getNum(), 1);
    // The second contact is thrown away with the list, so that bubble's number stays at 0.
    EXPECT_EQ(second->getNum(), 0);
    EXPECT_TRUE(contacts()._maoqiuContacts.empty());
}
