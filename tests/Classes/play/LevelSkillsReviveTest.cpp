// Skills, the loss offer and the revives of a running level (level 3 with
// its tutorial page left out, so nothing holds the back key; an ordinary
// goal).
#include <algorithm>
#include <vector>

#include "callbacks/HostCallbacks.h"
#include "Classes/play/LevelSceneFixture.h"
#include "host/OpJni.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/dialogs/VorodReborn.h"
#include "play/LevelDialogMakers.h"

namespace {

// Every test starts on a board that is ready, with no tutorial page in the way. The helpers call
// the HUD and end-of-level objects directly instead of sending touches, so nothing here depends on
// where an icon is on the screen.
class LevelSkillsReviveTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // A static, so its value outlives a test; it is set before the level opens and before any
        // loss can look at it.
        OpJni::_isVideoReady = false;
        hud = openHudOf(3);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use hud without
        // checking it again.
        ASSERT_NE(hud, nullptr);
        // Before the board is ready, when the tutorial would open.
        std::vector<GUIDPARAM>& guides = UiConfig::getInstance()->guidParams;
        // remove_if only moves the kept entries to the front, so erase has to cut off the tail.
        // Pages of other levels stay.
        guides.erase(std::remove_if(guides.begin(), guides.end(), [](const GUIDPARAM& g) { return g.level == 3; }),
                     guides.end());
        ASSERT_TRUE(runUntilReady(hud, 30.f));
        // The first pair settles before a skill may change it.
        runSeconds(1.f);
    }
    void TearDown() override {
        HostCallbacks::setReviveHandler(nullptr);
        // The shop maker set by a test captures a local of that test by reference, so it must not
        // stay installed once the body has returned.
        LevelDialogMakers::clear();
        LevelSceneFixture::TearDown();
    }
    // Sends the press and the release to the HUD's own callback. The ASSERT leaves only this
    // helper when the icon is null; the calling test goes on.
    void touchSkill(int slot) {
        engine::Widget* icon = hud->getHud().getHudWidgets().skillIcons[slot];
        ASSERT_NE(icon, nullptr);
        hud->getHud().mainUseSkillCallback(icon, engine::TouchEventType::Began);
        hud->getHud().mainUseSkillCallback(icon, engine::TouchEventType::Ended);
    }
    // Stocks are kept by skill number, not by icon slot, so the slot is translated first.
    int stock(int slot) const { return GlobalData::sharedGlobalData()->GetXXSkillNum(hud->getSkills().getSkillNumber(slot)); }
    void runOutOfShots() {
        // Takes off exactly the shots that are left, so the count is 0 whatever the level started
        // with; gameOver is then called at once, without playing the shots.
        hud->reduceBubble(hud->getLaveBubbleNum());
        hud->getEnd().gameOver();
    }
    DizurevevLayer* hud = nullptr;
};

// With 2 of each, arming the bomb leaves 1 and 2, and arming the fireball over it refunds the bomb
// and leaves 2 and 1. The shot then disarms the fireball with no refund.
TEST_F(LevelSkillsReviveTest, ArmingBombThenFireballGivesTheBombBackAndFiringKeepsTheFireballSpent) {
    GlobalData* global = GlobalData::sharedGlobalData();
    global->SetXXSkillNum(hud->getSkills().getSkillNumber(0), 2);
    global->SetXXSkillNum(hud->getSkills().getSkillNumber(1), 2);
    touchSkill(0);
    EXPECT_EQ(stock(0), 1);
    EXPECT_TRUE(hud->getMapLayer()->getLauncher().getShooterBubble()->getIsZhaDan());
    // A second touch on the armed icon spends nothing.
    touchSkill(0);
    EXPECT_EQ(stock(0), 1);
    touchSkill(1);
    EXPECT_EQ(stock(0), 2);
    EXPECT_EQ(stock(1), 1);
    EXPECT_TRUE(hud->getMapLayer()->getLauncher().getShooterBubble()->getIsHuoQiu());
    // Only the shot count is reduced, no bubble is launched; that alone is enough to end the
    // arming.
    hud->reduceBubble(1);
    EXPECT_FALSE(hud->getSkills().getArming().isArmed(1));
    EXPECT_EQ(stock(1), 1);
}

TEST_F(LevelSkillsReviveTest, AnEmptySkillOpensTheItemShopForItsSkillNumber) {
    int shops = 0;
    // A plain layer takes the shop's place, and the counter shows that one touch asks for it once.
    LevelDialogMakers::setItemShop([&shops] {
        ++shops;
        return engine::Layer::create();
    });
    GlobalData::sharedGlobalData()->SetXXSkillNum(hud->getSkills().getSkillNumber(2), 0);
    touchSkill(2);
    EXPECT_EQ(shops, 1);
    // The shop is told the skill number, not the slot index 2.
    EXPECT_EQ(GlobalData::sharedGlobalData()->getBuySkillType(), hud->getSkills().getSkillNumber(2));
    ASSERT_NE(hud->getDialogs().getItemShop(), nullptr);
    EXPECT_EQ(hud->getDialogs().getItemShop()->getLocalZOrder(), 20);
    // The back key closes the shop before it pauses.
    hud->keyBackClicked();
    EXPECT_EQ(hud->getDialogs().getItemShop(), nullptr);
    EXPECT_NE(hud->getDialogs().getPauseDialog(), nullptr);
}

TEST_F(LevelSkillsReviveTest, ALevelThreeLossWithoutVideoOrRatingOffersTheReviveOnceThenTheResult) {
    // Exactly the price of the revive, so the purchase must also work with nothing to spare.
    GlobalData::sharedGlobalData()->SetUserGold(10);
    runOutOfShots();
    auto* revive = dynamic_cast<VorodReborn*>(hud->getChildByTag(81111));
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->getLocalZOrder(), 34);
    // The default of -1 tells a key that was never written from a stored count.
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("GAME_RESURRECTION", -1), 1);

    // Exactly 10 coins buy three shots and leave 0.
    revive->act(VorodReborn::kBuyTag);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 0);
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_EQ(hud->getChildByTag(81111), nullptr);
    runSeconds(1.f);

    // The count of offers is now used up, so the same loss goes straight to the result dialog
    // under tag 7777.
    runOutOfShots();
    EXPECT_EQ(hud->getChildByTag(81111), nullptr);
    ASSERT_NE(dynamic_cast<VorodFinallyGame*>(hud->getChildByTag(7777)), nullptr);
    EXPECT_EQ(hud->getEnd().getOutcome().result, LevelOutcome::Result::Lost);
}

TEST_F(LevelSkillsReviveTest, AVideoRewardWithTheFreeReviveFlagGivesThreeShotsASecondLaterAndNoCoins) {
    // The handler receives a plain node, so the cast lets it act only on a level's layer.
    HostCallbacks::setReviveHandler([](engine::Node* levelScreen) {
        if (auto* level = dynamic_cast<DizurevevLayer*>(levelScreen)) level->getEnd().lateGameResurrection();
    });
    runOutOfShots();
    GlobalData* global = GlobalData::sharedGlobalData();
    global->SetUserGold(40);
    // The flag turns the next reward into a revive: it is cleared at once, and the 50 coins are
    // not added, so 40 stays 40 and does not become 90.
    global->setfreeFuhuo(true);
    HostCallbacks::coinsReward(50);
    EXPECT_FALSE(global->getfreeFuhuo());
    // The two waits bracket the one-second delay: still 0 shots after 0.9 s, and 3 after 1.1 s.
    runSeconds(0.9f);
    EXPECT_EQ(hud->getLaveBubbleNum(), 0);
    runSeconds(0.2f);
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_EQ(global->GetUserGold(), 40);
    EXPECT_EQ(hud->getChildByTag(81111), nullptr);
}

} // namespace
