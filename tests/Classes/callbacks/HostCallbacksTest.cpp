/*
 * Checks what happens when the host reports an earned reward or a completed purchase. A reward
 * goes to a pending free revive if there is one, and otherwise to a coin popup placed over the
 * running scene. The popup and the revive are replaced by small lambdas that record their calls,
 * while gold, the revive flag and the log come from the saved game state.
 */
#include <gtest/gtest.h>

#include "callbacks/HostCallbacks.h"
#include "Classes/save/GameStateFixture.h"
#include "engine/scene/Scene.h"

namespace {

class HostCallbacksTest : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        global = start();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        // A main loop pass of zero time lets the director take over the new scene without
        // advancing any action, so the callbacks find it as the running scene.
        engine::Director::getInstance().mainLoop(0.f);
    }
    // The handlers are static and the tests' lambdas refer to local variables, so they must be
    // cleared or a later test could call into a finished one.
    void TearDown() override {
        HostCallbacks::setReviveHandler(nullptr);
        HostCallbacks::setCoinsLayerFactory(nullptr);
        GameStateFixture::TearDown();
    }

    // A level scene (41) holding a level screen (39), as the level makes them.
    engine::Node* addLevel(bool withScreen) {
        engine::Node* levelScene = engine::Node::create();
        scene->addChild(levelScene, 0, 41);
        if (!withScreen) return nullptr;
        engine::Node* screen = engine::Node::create();
        levelScene->addChild(screen, 0, 39);
        return screen;
    }

    GlobalData* global = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(HostCallbacksTest, RewardCoinsOpenThePopupOverTheRunningScene) {
    engine::Node* popup = nullptr;
    HostCallbacks::setCoinsLayerFactory([&] { return popup = engine::Node::create(); });
    // Zero and negative amounts are dropped before anything is recorded, so neither a popup nor a
    // pending amount may appear.
    HostCallbacks::coinsReward(0);
    HostCallbacks::coinsReward(-3);
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(OpJni::_coinsReward, 0);

    HostCallbacks::coinsReward(30);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), 10000);
    EXPECT_EQ(OpJni::_coinsReward, 30);
    EXPECT_EQ(global->GetUserGold(), kInitGold) << "the popup credits the coins, not the callback";
}

TEST_F(HostCallbacksTest, WithoutAPopupTheRewardIsLoggedAndNotPaid) {
    HostCallbacks::coinsReward(30);
    EXPECT_EQ(global->GetUserGold(), kInitGold);
    // The amount is still recorded although nobody was there to pay it out.
    EXPECT_EQ(OpJni::_coinsReward, 30);
    EXPECT_TRUE(loggedSomething("not paid"));
}

TEST_F(HostCallbacksTest, APendingFreeReviveTakesTheRewardInsteadOfCoins) {
    struct Case {
        const char* what;
        bool levelScene;
        bool levelScreen;
        bool revived;
        bool flagAfter;
    };
    // The revive flag is used up once a level scene is found, even if its screen is missing and
    // nobody is revived. Without a level scene the flag stays set. No case falls back to coins.
    const Case cases[] = {
        {"level screen in a level scene", true, true, true, false},
        {"level scene without its screen", true, false, false, false},
        {"no level scene", false, false, false, true},
    };
    for (const Case& c : cases) {
        // The previous case's level is removed first, because a leftover node with the same tag
        // could be found instead.
        scene->removeAllChildren();
        engine::Node* screen = c.levelScene ? addLevel(c.levelScreen) : nullptr;
        engine::Node* revivedScreen = nullptr;
        HostCallbacks::setReviveHandler([&](engine::Node* node) { revivedScreen = node; });
        bool popup = false;
        // The comma expression notes the call and still returns a node, as the factory has to.
        HostCallbacks::setCoinsLayerFactory([&] { return popup = true, engine::Node::create(); });
        // Set again for each case, since the earlier ones clear it.
        global->setfreeFuhuo(true);

        HostCallbacks::coinsReward(50);
        EXPECT_EQ(revivedScreen != nullptr, c.revived) << c.what;
        if (c.revived) {
            EXPECT_EQ(revivedScreen, screen) << c.what;
        }
        EXPECT_EQ(global->getfreeFuhuo(), c.flagAfter) << c.what;
        EXPECT_FALSE(popup) << c.what;
        EXPECT_EQ(OpJni::_coinsReward, 0) << c.what;
        EXPECT_EQ(global->GetUserGold(), kInitGold) << c.what;
    }
}

TEST_F(HostCallbacksTest, APurchaseCallbackCreditsItsPack) {
    HostCallbacks::paySucc("quillabet.coins2");
    EXPECT_EQ(global->GetUserGold(), kInitGold + 500);
    // Exactly one message is expected, so a purchase that was reported twice would fail even if
    // the gold were right.
    EXPECT_EQ(countMessages("shop_499_msg"), 1);
}

} // namespace
