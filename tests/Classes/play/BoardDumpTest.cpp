/*
 * Runs level 1 frame by frame and compares the JSON made by BoardDump with what the live board,
 * launcher and bubbles report themselves. One test looks at the board at rest after its opening;
 * the other holds a touch to aim, releases it and follows the shot through repeated dumps.
 */
#include <box2d/box2d.h>

#include "Classes/play/LevelSceneFixture.h"
#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"
#include "play/BoardDump.h"

namespace {

class BoardDumpTest : public LevelSceneFixture {
protected:
    // The result points into doc, which the next call empties and fills again, so finish with one
    // dump before asking for another.
    const rapidjson::Value& dumpBoard(const DizurevevScene* scene) {
        doc.SetObject();
        // The description must come from doc's own allocator, because AddMember moves the value in
        // without copying it.
        doc.AddMember("board", BoardDump::describe(scene, doc.GetAllocator()), doc.GetAllocator());
        return doc["board"];
    }

    rapidjson::Document doc;
};

TEST_F(BoardDumpTest, NullWithoutALevel) { EXPECT_TRUE(dumpBoard(nullptr).IsNull()); }

TEST_F(BoardDumpTest, LevelOneAfterItsOpeningShowsTheBoardAndTheLauncher) {
    DizurevevScene* scene = openLevel(1);
    ASSERT_NE(scene, nullptr);
    DizurevevLayer* hud = scene->getGameLayer();
    ASSERT_TRUE(runUntilReady(hud, 30.f));
    runFrames(60);
    VorodMapLayer* board = hud->getMapLayer();

    const rapidjson::Value& dump = dumpBoard(scene);
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump["level"].GetInt(), 1);
    EXPECT_EQ(dump["shotsLeft"].GetInt(), 25);
    EXPECT_TRUE(dump["openingDone"].GetBool());
    EXPECT_TRUE(dump["readyForPlay"].GetBool());
    // A negative cell means that no shot has landed yet; the next test waits for this value to
    // reach 0 or more.
    EXPECT_FLOAT_EQ(dump["landingCell"][0].GetFloat(), -1.f);
    EXPECT_FLOAT_EQ(dump["scrollOffset"].GetFloat(), board->getScrollOffset());
    EXPECT_EQ(dump["bodyCount"].GetInt(), board->getWorld()->GetBodyCount());
    EXPECT_EQ(dump["aimDots"].Size(), 0u);

    const rapidjson::Value& launcher = dump["launcher"];
    ASSERT_NE(board->getLauncher().getShooterBubble(), nullptr);
    ASSERT_NE(board->getLauncher().getNextBubble(), nullptr);
    EXPECT_EQ(launcher["shooter"].GetString(), board->getLauncher().getShooterBubble()->getKey());
    EXPECT_EQ(launcher["next"].GetString(), board->getLauncher().getNextBubble()->getKey());
    EXPECT_FALSE(launcher["busy"].GetBool());

    const rapidjson::Value& bubbles = dump["bubbles"];
    ASSERT_GT(bubbles.Size(), 0u);
    // The loop checks only the entries that are in the dump, so the equal count is what reveals a
    // bubble left out.
    EXPECT_EQ(bubbles.Size(), board->getBoardBubbles().size());
    for (const rapidjson::Value& entry : bubbles.GetArray()) {
        const int row = entry["row"].GetInt();
        const int col = entry["col"].GetInt();
        const Bubbles* bubble = board->getBubbleAt(row, col);
        ASSERT_NE(bubble, nullptr) << row << "," << col;
        EXPECT_EQ(entry["key"].GetString(), bubble->getKey());
        EXPECT_EQ(entry["kind"].GetInt(), bubble->getKind());
        // A bubble that is not shown is compared by key and kind only; body and position are
        // required just of shown ones.
        if (!entry["shown"].GetBool()) continue;
        EXPECT_TRUE(entry["hasBody"].GetBool()) << row << "," << col;
        // A board bubble hangs at its cell, scroll included, give or take its springs.
        const engine::Vec2 cell = board->getPosByRowAndCol(row, col);
        EXPECT_NEAR(entry["position"][0].GetFloat(), cell.x, 4.f) << row << "," << col;
        EXPECT_NEAR(entry["position"][1].GetFloat(), cell.y, 4.f) << row << "," << col;
    }
}

TEST_F(BoardDumpTest, AimDotsShowWhileAimingAndAShotRecordsItsLandingCell) {
    DizurevevScene* scene = openLevel(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(runUntilReady(scene->getGameLayer(), 30.f));
    runFrames(60);

    engine::Director& director = engine::Director::getInstance();
    const engine::Vec2 aim(330.f, 900.f);
    // No Ended follows yet, so the finger stays down and the aim is still active when the dump is
    // taken.
    director.queueTouch(engine::TouchPhase::Began, 0, aim);
    runFrames(3);
    const rapidjson::Value& aiming = dumpBoard(scene);
    ASSERT_GT(aiming["aimDots"].Size(), 0u);
    const float shooterY = scene->getGameLayer()->getMapLayer()->getReadyPos(1).y;
    // No dot may lie more than one unit below the shooter's ready position.
    for (const rapidjson::Value& dot : aiming["aimDots"].GetArray()) EXPECT_GE(dot[1].GetFloat(), shooterY - 1.f);

    director.queueTouch(engine::TouchPhase::Ended, 0, aim);
    bool landed = false;
    // Dumps after each single frame and stops at the first one with a landing cell, giving up
    // after 120 frames.
    for (int frame = 0; frame < 120 && !landed; ++frame) {
        runFrames(1);
        landed = dumpBoard(scene)["landingCell"][0].GetFloat() >= 0.f;
    }
    EXPECT_TRUE(landed);
    // One shot is spent from the level's 25.
    EXPECT_EQ(dumpBoard(scene)["shotsLeft"].GetInt(), 24);
}

} // namespace
