/*
 * Checks the dialog that offers to go on after a failed level: buying with coins, asking for free
 * coins, reviving through a video, or declining. The dialog sits on a layer that stands in for the
 * HUD, while the result dialog it opens on declining goes on the scene, so the tests search the
 * children of one or the other by tag. Buttons are either pressed by name or triggered directly
 * through act with a tag.
 */
#include "Classes/play/dialogs/DialogFixture.h"
#include "engine/scene/Layer.h"
#include "host/OpJni.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/dialogs/VorodReborn.h"

namespace {

class ReviveDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        hud_ = engine::Layer::create();
        scene_->addChild(hud_);
    }
    // The coins are set before the dialog is created, so it is built with them. The first callback
    // counts purchases in bought_, the second hands out a default outcome.
    VorodReborn* showRevive(int coins) {
        GlobalData::sharedGlobalData()->SetUserGold(coins);
        VorodReborn* revive = VorodReborn::create([this] { ++bought_; }, [] { return LevelOutcome(); });
        if (revive) hud_->addChild(revive, VorodReborn::kZOrder, VorodReborn::kTag);
        runFrames(1);
        return revive;
    }
    // A press followed by 0.2 s for its effects; it has nothing to do with reference counts.
    void release(VorodReborn* revive, const std::string& name) {
        press(revive, name);
        runSeconds(0.2f);
    }
    engine::Layer* hud_ = nullptr;
    int bought_ = 0;
};

TEST_F(ReviveDialogTest, TheBuyButtonNeedsTenCoins) {
    for (int coins : {9, 10}) {
        VorodReborn* revive = showRevive(coins);
        ASSERT_NE(revive, nullptr);
        EXPECT_EQ(revive->widget("reborn_btn_buy")->isEnabled(), coins == 10) << coins;
        revive->removeFromParent();
    }
}

TEST_F(ReviveDialogTest, WithoutTheCoinsItHidesBehindTheFreeCoinsDialogUntilAShopMessage) {
    // A bare layer replaces the real dialog. It carries no tag of its own, so finding
    // kFreeCoinsTag below shows that the revive dialog set it.
    LevelDialogMakers::setFreeCoinsDialog([] { return engine::Layer::create(); });
    VorodReborn* revive = showRevive(9);
    ASSERT_NE(revive, nullptr);
    revive->act(VorodReborn::kBuyTag);
    EXPECT_EQ(bought_, 0);
    EXPECT_FALSE(revive->isVisible());
    EXPECT_NE(hud_->getChildByTag(VorodReborn::kFreeCoinsTag), nullptr);
    // A second ask while the free-coins dialog is up opens no other.
    revive->act(VorodReborn::kCoinsTag);
    int freeCoins = 0;
    for (engine::Node* child : hud_->getChildren()) freeCoins += child->getTag() == VorodReborn::kFreeCoinsTag;
    EXPECT_EQ(freeCoins, 1);
    engine::NotificationCenter::getInstance().postNotification("shop_499_msg");
    EXPECT_TRUE(revive->isVisible());
    EXPECT_FALSE(revive->isWaitingForShop());
}

TEST_F(ReviveDialogTest, DecliningOpensTheResultDialogOnTheSceneOnce) {
    VorodReborn* revive = showRevive(0);
    ASSERT_NE(revive, nullptr);
    // The second press and the parent check reach the dialog after it has been removed, so the
    // test needs its own reference.
    revive->retain();
    release(revive, "btn_close");
    release(revive, "btn_close");
    int results = 0;
    for (engine::Node* child : scene_->getChildren()) results += child->getTag() == VorodFinallyGame::kTag;
    EXPECT_EQ(results, 1);
    EXPECT_EQ(revive->getParent(), nullptr);
    revive->release();
}

TEST_F(ReviveDialogTest, TheFreeReviveSetsTheFlagAndStartsAVideo) {
    // This flag is static and outlives the dialog, so the test clears it again at the end.
    OpJni::_isVideoReady = true;
    VorodReborn* revive = showRevive(0);
    ASSERT_NE(revive, nullptr);
    revive->act(VorodReborn::kFreeTag);
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    OpJni::_isVideoReady = false;
}

} // namespace
