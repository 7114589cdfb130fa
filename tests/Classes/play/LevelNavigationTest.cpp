#include <string>

#include "Classes/play/LevelSceneFixture.h"
#include "app/GameFlow.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"

namespace {

constexpr int kHomeTag = 4242;
constexpr int kWaitTag = 4343;

// Stand-ins for the wait scene and the level map, told apart by tag.
class TaggedScenes : public GameFlow::Scenes {
public:
    engine::Scene* waitScene(int) override { return tagged(kWaitTag); }
    // Clearing available makes the map scene null, which is how a test plays the case of a map
    // that cannot be opened.
    engine::Scene* levelMapScene() override { return available ? tagged(kHomeTag) : nullptr; }
    bool available = true;

private:
    static engine::Scene* tagged(int tag) {
        engine::Scene* scene = engine::Scene::create();
        scene->setTag(tag);
        return scene;
    }
};

const char* const kLevelMessages[] = {"pause_replay_msg", "pause_menu_msg",  "result_menu_msg", "result_continue_msg",
                                      "result_replay_msg", "result_next_msg", "buy_xn_nnn_msg"};

class LevelNavigation : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        GameFlow::getInstance().setScenes(&routes);
        GameFlow::getInstance().install();
    }
    // GameFlow is a shared instance that outlives the fixture, while routes is a member of it. The
    // pointer is cleared here, or it would be left pointing at a destroyed object once the test
    // ends.
    void TearDown() override {
        GameFlow::getInstance().uninstall();
        GameFlow::getInstance().setScenes(nullptr);
        LevelSceneFixture::TearDown();
    }

    static bool isRunning(int tag) {
        const engine::Scene* running = engine::Director::getInstance().getRunningScene();
        return running && running->getTag() == tag;
    }
    static bool homeIsRunning() { return isRunning(kHomeTag); }

    TaggedScenes routes;

    static void post(const char* message) { engine::NotificationCenter::getInstance().postNotification(message); }
};

TEST_F(LevelNavigation, TheLevelListensWhileShownAndLetsGoWithItsPicturesOnExit) {
    DizurevevScene* scene = openLevel(1);
    ASSERT_NE(scene, nullptr);
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    // Exactly one observer is expected: none would leave a dialog's button dead, and two would
    // carry out one message twice.
    for (const char* message : kLevelMessages) EXPECT_EQ(centre.observerCount(message), 1u) << message;
    ASSERT_GT(engine::LayoutReader::getInstance().getCachedFileCount(), 0u);

    engine::Director::getInstance().replaceScene(engine::Scene::create());
    // The replacement takes effect on the next frame, so the old level has left only after this
    // step.
    runFrames(1);
    ASSERT_EQ(DizurevevScene::findRunning(), nullptr);
    for (const char* message : kLevelMessages) EXPECT_EQ(centre.observerCount(message), 0u) << message;
    EXPECT_EQ(engine::LayoutReader::getInstance().getCachedFileCount(), 0u);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0u);

    // A dialog's message after the level has gone leads nowhere.
    post("result_replay_msg");
    post("result_menu_msg");
    EXPECT_EQ(engine::Director::getInstance().getPendingScene(), nullptr);
}

TEST_F(LevelNavigation, DialogMessagesLeadThroughTheWaitSceneToTheRightLevelOrTheMap) {
    // The wait scene reads gift-or-game: set, it opens the map; clear, the
    // current level.
    const struct {
        int level;
        const char* message;
        int levelAfter;
        bool giftShow, giftOrGame;
    } cases[] = {
        // A replay and the next level go by the map, which opens the level's start dialog.
        {1, "result_replay_msg", 1, true, true}, {6, "pause_replay_msg", 6, true, true},
        {3, "result_next_msg", 4, true, true},   {5, "result_next_msg", 6, true, true},
        // Past the last level file the next level is the same level.
        {60, "result_next_msg", 60, true, true},   {1, "result_menu_msg", 1, false, true},
        {2, "pause_menu_msg", 2, false, true},     {3, "result_continue_msg", 3, false, true},
    };
    for (const auto& c : cases) {
        ASSERT_NE(openLevel(c.level), nullptr) << c.message;
        post(c.message);
        runFrames(1);
        GlobalData* global = GlobalData::sharedGlobalData();
        // The flags are compared along with the scene, because the wait scene is the same for each
        // row and only they tell a replay (both set) from a plain return to the map (gift-or-game
        // alone).
        EXPECT_EQ(global->getGiftShow(), c.giftShow) << c.level << " " << c.message;
        EXPECT_EQ(global->getGiftOrGame(), c.giftOrGame) << c.level << " " << c.message;
        EXPECT_TRUE(isRunning(kWaitTag)) << c.level << " " << c.message;
        EXPECT_EQ(UserData::sharedUserData()->getCurLevel(), c.levelAfter) << c.level << " " << c.message;
        engine::Director::getInstance().reset();
        // Both flags live in a shared object and would otherwise carry over, letting the next row
        // pass on values set by this one.
        global->setGiftShow(false);
        global->setGiftOrGame(false);
    }
}

TEST_F(LevelNavigation, NextPastThePlayableLevelsOpensTheMapWithoutTheGiftBox) {
    ASSERT_NE(openLevel(3), nullptr);
    // With three playable levels, next from level 3 asks for level 4, which lies past the count.
    // The map then opens directly instead of the wait scene, yet 4 is still stored as the current
    // level.
    UiConfig::getInstance()->levelCount = 3;
    post("result_next_msg");
    runFrames(1);
    EXPECT_TRUE(homeIsRunning());
    EXPECT_EQ(UserData::sharedUserData()->getCurLevel(), 4);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

TEST_F(LevelNavigation, WithoutAMapTheLevelStays) {
    DizurevevScene* scene = openLevel(3);
    UiConfig::getInstance()->levelCount = 3;
    // Two ways of having nowhere to go are tried: first the map scene is null, then no route is
    // installed at all. In both the same level scene must still be running a frame after the
    // message.
    routes.available = false;
    post("result_next_msg");
    runFrames(1);
    EXPECT_EQ(DizurevevScene::findRunning(), scene);
    LevelRoutes::install(nullptr);
    post("result_menu_msg");
    runFrames(1);
    EXPECT_EQ(DizurevevScene::findRunning(), scene);
}

TEST_F(LevelNavigation, BackKeyAsksForThePauseOnlyWhenNothingElseHoldsIt) {
    enum Hold { None, TutorialRunning, LevelEnding, ResultOnHud, ResultOnScene, EndPromptOnHud };
    const struct {
        int level;
        Hold hold;
        int requests;
    } cases[] = {
        {3, None, 1},          {1, TutorialRunning, 0}, {5, LevelEnding, 0},
        {3, ResultOnHud, 0},   {3, ResultOnScene, 0},   {3, EndPromptOnHud, 0},
    };
    for (const auto& c : cases) {
        // Set to true before the level opens, so that the check after it proves that opening the
        // level has cleared the flag.
        UserData::sharedUserData()->setIsYingdaoEnd(true);
        DizurevevScene* scene = openLevel(c.level);
        ASSERT_NE(scene, nullptr);
        DizurevevLayer* hud = scene->getGameLayer();
        // Building the level starts its tutorial afresh.
        EXPECT_FALSE(UserData::sharedUserData()->getIsYingdaoEnd());
        if (c.hold != TutorialRunning) UserData::sharedUserData()->setIsYingdaoEnd(true);
        switch (c.hold) {
        case LevelEnding:
            uncoverAllTiles(hud);
            // Taking off zero shots spends nothing but still recounts the tiles. With all of them
            // uncovered that starts the end of the level, the state this row needs.
            hud->reduceBubble(0);
            ASSERT_TRUE(hud->getEnd().getLevelEnding());
            break;
        // A plain node is enough to stand for a dialog, since it is recognised by its tag: 7777
        // for the result, 81111 for the end prompt. The result is tried on the HUD and on the
        // scene because it can hang on either.
        case ResultOnHud: hud->addChild(engine::Node::create(), 34, 7777); break;
        case ResultOnScene:
            engine::Director::getInstance().getRunningScene()->addChild(engine::Node::create(), 1, 7777);
            break;
        case EndPromptOnHud: hud->addChild(engine::Node::create(), 34, 81111); break;
        default: break;
        }
        // The key is only queued here and is handled in the frame run next.
        engine::Director::getInstance().queueKey(engine::KeypadKey::Back);
        runFrames(1);
        EXPECT_EQ(hud->getDialogs().getPauseRequests(), c.requests) << c.level << " hold " << c.hold;
        engine::Director::getInstance().reset();
    }
}

} // namespace
