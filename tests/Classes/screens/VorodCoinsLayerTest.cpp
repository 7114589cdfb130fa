/*
 * Checks the popup that pays out a coin reward. HostCallbacks::coinsReward creates it through the
 * factory installed in the set-up, and popup() finds it among the scene's children. After half a
 * second it pays, provided the scene holds a node tagged 41 for a level or 42 for the root;
 * otherwise it logs that and leaves the purse alone. The tests step time and compare the purse
 * with kPurse.
 */
#include <gtest/gtest.h>

#include "callbacks/HostCallbacks.h"
#include "Classes/screens/CoinScreensFixture.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "save/UserData.h"
#include "screens/VorodCoinsLayer.h"
#include "screens/VorodTask.h"

namespace {

class VorodCoinsLayerTest : public CoinScreensFixture {
protected:
    void SetUp() override {
        CoinScreensFixture::SetUp();
        HostCallbacks::setCoinsLayerFactory([] { return VorodCoinsLayer::create(); });
    }
    void TearDown() override {
        // The factory is set through a static call and would outlast this test, so it is taken out
        // again.
        HostCallbacks::setCoinsLayerFactory(nullptr);
        CoinScreensFixture::TearDown();
    }

    // Returns the first popup in child order, or null when there is none.
    VorodCoinsLayer* popup() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<VorodCoinsLayer*>(child)) return layer;
        }
        return nullptr;
    }
};

TEST_F(VorodCoinsLayerTest, AFiftyCoinRewardOnTheRootIsPaidOnceAfterHalfASecondAndGoneAfterFourAndAHalf) {
    engine::Node* root = engine::Node::create();
    scene->addChild(root, 0, 42);
    VorodTask* dialog = VorodTask::create();
    root->addChild(dialog, 35);
    runSeconds(0.5f);
    // Switched off after the dialog has set up its buttons, so button 3001 stays enabled until
    // something refreshes the dialog. The payment has to do that.
    video = false;

    HostCallbacks::coinsReward(50);
    VorodCoinsLayer* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 10000);
    EXPECT_EQ(shown->getAmount(), 50);
    EXPECT_TRUE(dialog->getButton(3001)->isEnabled());
    // Counted from the reward, the purse is unpaid at 0.45 s and paid at 0.55 s, the sound has
    // played by 0.9 s, the plate has its full scale by 1.1 s, and the popup is still up at 4.3 s
    // and gone by 4.5 s.
    runSeconds(0.45f);
    EXPECT_EQ(global->GetUserGold(), kPurse);
    runSeconds(0.1f);
    EXPECT_EQ(global->GetUserGold(), kPurse + 50);
    EXPECT_FALSE(dialog->getButton(3001)->isEnabled()) << "the open dialog is refreshed";
    ASSERT_NE(shown->getPlate(), nullptr);
    EXPECT_EQ(countSounds("voice/buy.wav"), 0) << "0.3 s after the plate";
    runSeconds(0.35f);
    EXPECT_EQ(countSounds("voice/buy.wav"), 1);
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(shown->getPlate()->getScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(shown->getPlate()->getScaleY(), 1.3f);

    bool digits = false;
    for (engine::Node* child : shown->getPlate()->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) digits = label->getString() == ":50";
    }
    EXPECT_TRUE(digits);

    runSeconds(3.2f);
    EXPECT_EQ(popup(), shown);
    runSeconds(0.2f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(global->GetUserGold(), kPurse + 50);
}

TEST_F(VorodCoinsLayerTest, ARewardWithNeitherALevelNorTheRootRunningIsNotPaid) {
    HostCallbacks::coinsReward(50);
    ASSERT_NE(popup(), nullptr);
    // A second is twice the delay before payment, so the popup has had its chance to pay.
    runSeconds(1.f);
    EXPECT_FALSE(popup()->isPaid());
    EXPECT_EQ(global->GetUserGold(), kPurse);
    EXPECT_TRUE(loggedSomething("not paid"));
}

TEST_F(VorodCoinsLayerTest, ARewardIntoALevelIsPaidThere) {
    engine::Node* level = engine::Node::create();
    scene->addChild(level, 0, 41);
    HostCallbacks::coinsReward(50);
    runSeconds(0.6f);
    EXPECT_TRUE(popup()->isPaid());
    EXPECT_EQ(global->GetUserGold(), kPurse + 50);
}

TEST_F(VorodCoinsLayerTest, CoinsBeyondTheIntRangeFillThePurseAndNeverWrapIt) {
    engine::Node* level = engine::Node::create();
    scene->addChild(level, 0, 41);
    // The largest int is added to the purse, and the sum must stop there in both the global and
    // the user data. The purchase and the extra coin that follow must leave it unchanged.
    HostCallbacks::coinsReward(2147483647);
    runSeconds(0.6f);
    EXPECT_EQ(global->GetUserGold(), 2147483647);
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 2147483647);
    HostCallbacks::paySucc("quillabet.coins5");
    HostCallbacks::coinsReward(1);
    runSeconds(0.6f);
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 2147483647);
}

TEST_F(VorodCoinsLayerTest, ThePopupSwallowsTouches) {
    HostCallbacks::coinsReward(50);
    VorodCoinsLayer* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isTouchEnabled());
    EXPECT_TRUE(shown->isSwallowsTouches());
    EXPECT_EQ(shown->getTouchPriority(), -128);
    // Given no touch to look at, the popup must claim it whatever its position.
    EXPECT_TRUE(shown->onTouchBegan(nullptr));
}

} // namespace
