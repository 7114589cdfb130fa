/*
 * Checks what an open level scene is made of and how input and time reach it. The tests make the
 * global choices first, open a level, then queue touches or keys on the director and run frames,
 * in which the queued input is handled. Results are read from the scene tree, the Box2D world, the
 * settings and the recorded sounds and analytics calls.
 */
#include <algorithm>

#include <box2d/box2d.h>

#include "Classes/play/LevelSceneFixture.h"
#include "board/VorodMapLayer.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace {

class LevelScene : public LevelSceneFixture {};

// Sees whatever the level scene lets through.
struct TouchRecorder : engine::TouchDelegate {
    // Returning false leaves the touch unclaimed, so the recorder just counts presses.
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return false;
    }
    int began = 0;
};

// A node that is not a child gives the number of children, which would look like the front place.
// The HUD's parent is therefore checked before the order is compared.
size_t childIndex(const engine::Node* parent, const engine::Node* child) {
    const auto& children = parent->getChildren();
    return static_cast<size_t>(std::find(children.begin(), children.end(), child) - children.begin());
}

TEST_F(LevelScene, HoldsTheWorldHudAndBoardUnderTheirTags) {
    // A value other than 0 is stored first, so the 0 read below proves that opening the level
    // wrote it; a missing key would read as -1.
    engine::SettingsStore::getInstance().setIntegerForKey("GAME_RESURRECTION", 2);
    DizurevevScene* scene = openLevel(1);
    ASSERT_NE(scene, nullptr);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    EXPECT_EQ(running->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getTag(), 41);

    b2World* world = scene->getWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_FLOAT_EQ(world->GetGravity().x, 0.f);
    EXPECT_FLOAT_EQ(world->GetGravity().y, -15.f);
    EXPECT_TRUE(world->GetAllowSleeping());
    EXPECT_TRUE(world->GetContinuousPhysics());

    DizurevevLayer* hud = scene->getGameLayer();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getTag(), 39);
    EXPECT_EQ(hud->getParent(), scene);
    EXPECT_EQ(scene->getChildByTag(39), hud);
    // The effect container stays behind the HUD.
    EXPECT_LT(childIndex(scene, scene->getEffectContainer()), childIndex(scene, hud));

    VorodMapLayer* board = hud->getMapLayer();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getParent(), hud);
    EXPECT_EQ(board->getWorld(), world);
    EXPECT_EQ(board->getLevelLayer(), static_cast<LevelReport*>(hud));

    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("GAME_RESURRECTION", -1), 0);
    const engine::Size panel = hud->getUpPannelSize();
    EXPECT_FLOAT_EQ(panel.width, 720.f);
    EXPECT_FLOAT_EQ(panel.height, 160.f);
    EXPECT_FALSE(hud->getEnd().isGameWin());

    bool startedLevel = false;
    // The checks inside the loop would pass if no record matched. The flag and the count after it
    // prove that both calls were recorded.
    for (const auto& record : umeng::MobClickCpp::records()) {
        if (record.kind == "startLevel" && record.name == "1") startedLevel = true;
        if (record.kind == "event" && record.name == "into_level") {
            EXPECT_EQ(record.label, "level_id");
            EXPECT_EQ(record.value, 1);
        }
    }
    EXPECT_TRUE(startedLevel);
    EXPECT_EQ(countAnalytics("event", "into_level"), 1);
}

TEST_F(LevelScene, ShotsCountTheGiftAndTheBoostWhichAreTakenOnce) {
    // The base is 25 shots. The second case adds a gift of 2 and 5 from the boosts, which makes
    // 32; in the third the gift adds 1 and the fur ball boost nothing.
    const struct {
        bool furBalls, extraShots, doublePoints;
        int gift;
        int shots;
    } cases[] = {
        {false, false, false, 0, 25},
        {false, true, true, 2, 32},
        {true, false, false, 1, 26},
    };
    for (const auto& c : cases) {
        GlobalData* global = GlobalData::sharedGlobalData();
        global->setGiftBubbleNum(c.gift);
        global->setSlectedUiSkill(c.furBalls, c.extraShots, c.doublePoints);
        DizurevevLayer* hud = openLevel(1)->getGameLayer();
        EXPECT_EQ(hud->getLaveBubbleNum(), c.shots) << c.gift;
        EXPECT_EQ(hud->getFurBallBoost(), c.furBalls);
        EXPECT_EQ(hud->getExtraShotsBoost(), c.extraShots);
        EXPECT_EQ(hud->getDoublePointsBoost(), c.doublePoints);
        // The layer now holds the choices and GlobalData has dropped them, so a later level does
        // not get them again.
        EXPECT_FALSE(global->getSlectedUiSkill1() || global->getSlectedUiSkill2() || global->getSlectedUiSkill3());
        engine::Director::getInstance().reset();
    }
}

TEST_F(LevelScene, ClaimsTheFirstFingerForTheBoardAndLetsOthersPass) {
    openLevel(1);
    TouchRecorder behind;
    engine::Director& director = engine::Director::getInstance();
    director.getTouchDispatcher().addTargetedDelegate(&behind, 10, false);

    // The board takes the first finger even before it is ready, and only that.
    director.queueTouch(engine::TouchPhase::Began, 0, engine::Vec2(360.f, 900.f));
    runFrames(1);
    EXPECT_EQ(behind.began, 0);
    director.queueTouch(engine::TouchPhase::Began, 1, engine::Vec2(300.f, 900.f));
    runFrames(1);
    EXPECT_EQ(behind.began, 1);
    director.queueTouch(engine::TouchPhase::Ended, 1, engine::Vec2(300.f, 900.f));
    director.queueTouch(engine::TouchPhase::Ended, 0, engine::Vec2(360.f, 900.f));
    runFrames(1);
    // The dispatcher was given the address of a local, so it is taken out before the recorder goes
    // out of scope.
    director.getTouchDispatcher().removeDelegate(&behind);
}

TEST_F(LevelScene, EachFrameStepsTheWorldThroughTheBoard) {
    DizurevevScene* scene = openLevel(1);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(5.f, 10.f);
    b2Body* probe = scene->getWorld()->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    // It collides with nothing, so only the stepping moves it.
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.f;
    fixture.filter.maskBits = 0;
    probe->CreateFixture(&fixture);
    // The formula gives a fall of 1.875, to 8.125. Box2D updates the speed before the position, so
    // 30 steps of 1/60 s fall about 1.94; the tolerance covers that difference.
    runFrames(30);
    // Half a second of free fall at 15 m/s^2, stepped once a frame.
    EXPECT_NEAR(probe->GetPosition().y, 10.f - 0.5f * 15.f * 0.25f, 0.1f);
}

TEST_F(LevelScene, BackKeyPlaysTheButtonSound) {
    openLevel(1);
    engine::Director::getInstance().queueKey(engine::KeypadKey::Back);
    runFrames(1);
    EXPECT_EQ(countSounds(soundPath("btn")), 1);
}

TEST_F(LevelScene, FindRunningNeedsALevel) {
    // The running scene holds no level, so the lookup must answer null.
    engine::Director::getInstance().runWithScene(engine::Scene::create());
    runFrames(1);
    EXPECT_EQ(DizurevevScene::findRunning(), nullptr);
}

} // namespace
