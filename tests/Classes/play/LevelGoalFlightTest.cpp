/*
 * Checks the item that flies from a removed bubble or tile to the goal icon. The first test
 * compares the computed curve and duration with worked values and needs no level. The others open
 * a level, call showRemoveBubble and look for armatures among the HUD's children, stepping time to
 * just before and just after the landing. They follow two separate counts: the started count rises
 * at take-off, the gained count only once the item has arrived.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Classes/play/LevelSceneFixture.h"
#include "board/NewVorodDown.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureData.h"
#include "play/GoalItemFlight.h"

namespace {

class LevelGoalFlight : public LevelSceneFixture {
protected:
    // Flying items are told from the HUD's other children by type and by local z-order 33
    // together. If the order used for flights changes, this finds nothing and the size checks
    // fail.
    static std::vector<engine::Armature*> flyingItems(const DizurevevLayer* hud) {
        std::vector<engine::Armature*> items;
        for (engine::Node* child : hud->getChildren()) {
            auto* armature = dynamic_cast<engine::Armature*>(child);
            if (armature && child->getLocalZOrder() == 33) items.push_back(armature);
        }
        return items;
    }

    static std::string nameOf(const engine::Armature* armature) {
        return armature->getArmatureData() ? armature->getArmatureData()->name : std::string();
    }
};

TEST_F(LevelGoalFlight, PathDipsBelowTheStartAndTakesItsTimeByDirection) {
    const float height = 1280.f;
    const struct {
        engine::Vec2 start, target;
        engine::Vec2 control2;
        float duration;
    } cases[] = {
        // Rightward: three quarters across at the low point; the straight distance plus 0.6 s.
        {{100.f, 600.f}, {600.f, 1200.f}, {475.f, 200.f}, std::hypot(500.f, 600.f) / height + 0.6f},
        // Leftward and straight up: a quarter across; from the low point at 1.2 screen heights a second.
        {{600.f, 600.f}, {360.f, 1200.f}, {540.f, 200.f}, std::hypot(240.f, 1000.f) / (height / 1.2f)},
        {{360.f, 500.f}, {360.f, 1200.f}, {360.f, 100.f}, 1100.f / (height / 1.2f)},
    };
    for (const auto& c : cases) {
        // Worked for the first case: the low point lies at x = 100 + 0.75 * 500 = 475 and y = 600
        // - 400 = 200, and the flight takes 781 / 1280 + 0.6, about 1.21 s. Leftward, x = 600 -
        // 0.25 * 240 = 540, and the time is 1028 / 1066.7, about 0.96 s, measured from the low
        // point's height but over the full width.
        const GoalItemFlight::Path path = GoalItemFlight::path(c.start, c.target, height);
        EXPECT_FLOAT_EQ(path.curve.controlPoint1.x, c.start.x);
        EXPECT_FLOAT_EQ(path.curve.controlPoint1.y, c.start.y - 100.f);
        EXPECT_FLOAT_EQ(path.curve.controlPoint2.x, c.control2.x) << c.start.x;
        EXPECT_FLOAT_EQ(path.curve.controlPoint2.y, c.control2.y) << c.start.x;
        EXPECT_FLOAT_EQ(path.curve.endPosition.x, c.target.x);
        EXPECT_FLOAT_EQ(path.curve.endPosition.y, c.target.y);
        EXPECT_NEAR(path.duration, c.duration, 1e-5f) << c.start.x;
    }
}

TEST_F(LevelGoalFlight, AnItemFliesFromItsCellToTheIconCountsThereAndLeaves) {
    const struct {
        int level;
        const char* key; // the bubble the item leaves from; null: a bubble over a tile
        const char* armature;
        bool catSound;
    } cases[] = {{1, "red", "bubble_red", false}, {4, "gem", "tx_cat", true}, {2, nullptr, "tx_star", false}};
    for (const auto& c : cases) {
        engine::AudioEngine::getInstance().clearHistory();
        DizurevevLayer* hud = openHudOf(c.level);
        ASSERT_NE(hud, nullptr);
        VorodMapLayer* board = hud->getMapLayer();
        Bubbles* source = nullptr;
        // Takes the first grid bubble that fits the case: by key where one is given, otherwise by
        // having a tile beneath it.
        for (Bubbles* bubble : gridBubbles(board)) {
            const bool overTile = board->getDownObjectAt(bubble->getRowIndex(), bubble->getColumnIndex()) != nullptr;
            if (c.key ? bubble->getKey() == c.key : overTile) {
                source = bubble;
                break;
            }
        }
        ASSERT_NE(source, nullptr) << c.level;
        const int row = source->getRowIndex();
        const int col = source->getColumnIndex();
        NewVorodDown* tile = board->getDownObjectAt(row, col);
        // An item for a bubble goal leaves from the cell's position, one for a tile goal from the
        // tile itself, so the expected start is taken from a different source in each case.
        const engine::Vec2 start = c.key ? board->getPosByRowAndCol(row, col) : tile->getPosition();

        hud->getEnd().showRemoveBubble(source);
        // Only the started count moves here. sureRemoveBubble was not called, so the decided count
        // stays at 0, which shows that the two calls keep separate books.
        EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 1) << c.level;
        EXPECT_EQ(hud->getEnd().getSignGainGoal(), 0) << c.level;
        EXPECT_EQ(countSounds(soundPath("catsave")), c.catSound ? 1 : 0) << c.level;
        if (tile) {
            EXPECT_EQ(tile->getArmature()->getAnimation()->getCurrentMovementID(), "tx_star_Hit");
        }
        std::vector<engine::Armature*> items = flyingItems(hud);
        ASSERT_EQ(items.size(), 1u) << c.level;
        engine::Armature* item = items[0];
        EXPECT_EQ(nameOf(item), c.armature);
        EXPECT_FLOAT_EQ(item->getPositionX(), start.x) << c.level;
        EXPECT_FLOAT_EQ(item->getPositionY(), start.y) << c.level;
        EXPECT_EQ(item->getAnimation()->getCurrentMovementID(), hud->getEnd().getGoalMap().flyMovement);

        // A tile counts by the board: uncover it while its item flies.
        if (!c.key) board->clearCell(row, col);
        const float duration = GoalItemFlight::path(start, hud->getHud().getTargetPosition(), 1280.f).duration;
        // The two waits straddle the landing: 0.1 s before it nothing has been counted or heard,
        // and 0.05 s after it the item sits on the icon playing its collect movement. The item
        // must still exist at that second moment, as its position and scale are read from it.
        runSeconds(duration - 0.1f);
        EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 0) << c.level;
        EXPECT_EQ(countSounds(soundPath("collect")), 0) << c.level;
        runSeconds(0.15f);
        ASSERT_EQ(flyingItems(hud).size(), 1u) << c.level;
        EXPECT_NEAR(item->getPositionX(), hud->getHud().getTargetPosition().x, 0.5f) << c.level;
        EXPECT_NEAR(item->getPositionY(), hud->getHud().getTargetPosition().y, 0.5f) << c.level;
        EXPECT_FLOAT_EQ(item->getScaleX(), hud->getEnd().getGoalMap().armscal) << c.level;
        EXPECT_EQ(item->getAnimation()->getCurrentMovementID(), hud->getEnd().getGoalMap().collectMovement);
        EXPECT_EQ(countSounds(soundPath("collect")), 1) << c.level;
        // For the tile goal the count is checked only after the collect movement, since it may not
        // have followed the board yet at the moment of landing.
        if (c.key) {
            EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 1) << c.level;
        }

        // The collect movement ends and takes the item with it; the tile is counted by then.
        runSeconds(1.f);
        EXPECT_TRUE(flyingItems(hud).empty()) << c.level;
        EXPECT_EQ(hud->getEnd().getGainGoalNumber(), 1) << c.level;
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelGoalFlight, NoFlightForOtherBubblesOrAfterCompletion) {
    DizurevevLayer* hud = openHudOf(1);
    ASSERT_NE(hud, nullptr);
    VorodMapLayer* board = hud->getMapLayer();
    Bubbles* red = nullptr;
    Bubbles* yellow = nullptr;
    for (Bubbles* bubble : gridBubbles(board)) {
        if (!red && bubble->getKey() == "red") red = bubble;
        if (!yellow && bubble->getKey() == "yellow") yellow = bubble;
    }
    ASSERT_TRUE(red && yellow);
    // Three reasons for no flight are tried in turn: yellow is not the goal of level 1, null
    // carries no bubble, and red would count but the board is already marked completed. The order
    // matters, because completing the board first would hide the other two.
    hud->getEnd().showRemoveBubble(yellow);
    hud->getEnd().showRemoveBubble(nullptr);
    board->setIsCompleted(true);
    hud->getEnd().showRemoveBubble(red);
    EXPECT_EQ(hud->getEnd().getStartedGainGoal(), 0);
    EXPECT_TRUE(flyingItems(hud).empty());
}

} // namespace
