/*
 * Opens levels and checks the JSON description that LevelDump builds of them. The fixture's first
 * tests call describe directly, on null or on a running scene, and read back goal counts, score,
 * end state and fur balls. The last test goes through the vorod_ functions instead: it creates the
 * application, parses the dumped text before and after a level is opened, then posts a dialog
 * message and looks at the scene that follows. Its calls have to run in that order, from create to
 * destroy.
 */
#include <rapidjson/document.h>

#include <string>

#include "Classes/play/LevelSceneFixture.h"
#include "app/VorodApi.h"
#include "board/BottomGuanzi.h"
#include "board/MQDown.h"
#include "play/LevelDump.h"
#include "support/TempFolder.h"

namespace {

class LevelDumpTest : public LevelSceneFixture {
protected:
    // The returned reference points into doc, and SetObject drops the member added by the call
    // before, so a result is good only until the next dumpLevel. The value is built with doc's own
    // allocator because rapidjson needs a value and its document to share one.
    const rapidjson::Value& dumpLevel(const DizurevevScene* scene) {
        doc.SetObject();
        doc.AddMember("level", LevelDump::describe(scene, doc.GetAllocator()), doc.GetAllocator());
        return doc["level"];
    }

    rapidjson::Document doc;
};

TEST_F(LevelDumpTest, NullWithoutALevel) { EXPECT_TRUE(dumpLevel(nullptr).IsNull()); }

TEST_F(LevelDumpTest, ShowsTheRulesAndTheDecisionOfTheRunningLevel) {
    GlobalData::sharedGlobalData()->setSlectedUiSkill(true, false, false);
    DizurevevScene* scene = openLevel(1);
    ASSERT_NE(scene, nullptr);
    DizurevevLayer* hud = scene->getGameLayer();
    ASSERT_TRUE(runUntilReady(hud, 30.f));
    // Counts red bubbles up to the goal number of 10 through sureRemoveBubble alone. No item is
    // sent flying, which is why sign_gain_goal ends at 10 while both gain_goalnum fields stay 0.
    for (Bubbles* bubble : gridBubbles(hud->getMapLayer())) {
        if (bubble->getKey() == "red" && hud->getEnd().getSignGainGoal() < hud->getEnd().getGoalNumber()) hud->getEnd().sureRemoveBubble(bubble);
    }
    hud->gameComb(2);
    // 4000 is exactly level 1's second star threshold, so the dump shows 2 stars; the three shots
    // taken off next leave 22 of 25.
    hud->addBigScore(4000, engine::Vec2());
    hud->reduceBubble(3);
    hud->getEnd().gameOver();

    const rapidjson::Value& dump = dumpLevel(scene);
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump["level"].GetInt(), 1);
    EXPECT_EQ(dump["ball_number"].GetInt(), 22);
    EXPECT_EQ(dump["score"].GetInt(), 4000);
    EXPECT_EQ(dump["stars"].GetInt(), 2);
    EXPECT_EQ(dump["comboMultiplier"].GetInt(), 2);
    EXPECT_EQ(dump["goalType"].GetInt(), 1);
    EXPECT_EQ(dump["goalNumber"].GetInt(), 10);
    EXPECT_EQ(dump["sign_gain_goal"].GetInt(), 10);
    EXPECT_EQ(dump["_gain_goalnum"].GetInt(), 0);
    EXPECT_EQ(dump["gain_goalnum"].GetInt(), 0);
    EXPECT_TRUE(dump["is_win"].GetBool());
    EXPECT_FALSE(dump["game_win"].GetBool());
    EXPECT_FALSE(dump["levelEnding"].GetBool());
    EXPECT_TRUE(dump["used_gameover"].GetBool());
    EXPECT_FALSE(dump["used_gameover_but_goalarm_fly"].GetBool());
    EXPECT_STREQ(dump["outcome"]["result"].GetString(), "won");
    EXPECT_EQ(dump["outcome"]["stars"].GetInt(), 2);
    EXPECT_STREQ(dump["outcome"]["dialog"].GetString(), "result");
    EXPECT_EQ(dump["outcome"]["lossOffers"].GetInt(), 0);
    EXPECT_FALSE(dump["completion"]["started"].GetBool());
    EXPECT_FALSE(dump["completion"]["completed"].GetBool());

    const BottomGuanzi* jars = hud->getMapLayer()->getBottomGuanzi();
    ASSERT_NE(jars, nullptr);
    const rapidjson::Value& furBalls = dump["furBalls"];
    ASSERT_EQ(furBalls.Size(), 2u);
    for (const rapidjson::Value& entry : furBalls.GetArray()) {
        // The dumped slot must lead back to a fur ball in the jars, so the level is compared with
        // the live object and not with a fixed number.
        const MQDown* furBall = jars->getMaoQiu(entry["slot"].GetInt());
        ASSERT_NE(furBall, nullptr);
        EXPECT_EQ(entry["level"].GetInt(), furBall->getlevel());
    }
}

// The application's dump and its way to the map, as a host sees them.
TEST_F(LevelDumpTest, TheAppDumpsTheLevelAndLeavesItThroughTheWaitScene) {
    const TempFolder folder("level");
    const std::string save = folder.file("settings.json");
    const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save.c_str(), 1, 1, 720, 1280, nullptr};
    ASSERT_EQ(vorod_create(&config), 0);

    rapidjson::Document before;
    before.Parse(vorod_dump_state());
    ASSERT_TRUE(before.HasMember("level"));
    EXPECT_TRUE(before["level"].IsNull());

    ASSERT_EQ(vorod_open_level(2), 0);
    vorod_step(1.f / 60.f);
    rapidjson::Document during;
    during.Parse(vorod_dump_state());
    ASSERT_TRUE(during["level"].IsObject());
    EXPECT_EQ(during["level"]["level"].GetInt(), 2);
    EXPECT_EQ(during["level"]["goalType"].GetInt(), 0);
    EXPECT_STREQ(during["level"]["outcome"]["result"].GetString(), "none");

    // This is the message that asks for the map after a result; one more step lets the scene
    // change happen before the running scene is read.
    engine::NotificationCenter::getInstance().postNotification("result_menu_msg");
    vorod_step(1.f / 60.f);
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_STREQ(running->getChildren()[0]->getClassName(), "VorodStressing");

    vorod_destroy();
}

} // namespace
