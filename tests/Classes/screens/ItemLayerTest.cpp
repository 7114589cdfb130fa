/*
 * Checks the item shop: which options a purse can pay for, what a purchase changes, and how the
 * shop goes away. Each test opens it over the fixture's scene and follows three traces, the purse,
 * the skill's stock and the messages posted. Buying and closing both end in an exit animation,
 * after which the shop posts buy_xn_nnn_msg and leaves its parent. Tests that look at the shop
 * after that retain it first and release it at the end.
 */
#include <gtest/gtest.h>

#include "Classes/screens/CoinScreensFixture.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "screens/ItemLayer.h"
#include "screens/VorodTask.h"

namespace {

class ItemLayerTest : public CoinScreensFixture {
protected:
    // The shop for skill 0 over the running scene, its opening played.
    ItemLayer* openShop() {
        // Both are set before create, which takes no argument to say what is on sale. The stock
        // starts at 0, so what is found later comes from the purchase.
        global->setBuySkillType(0);
        global->SetXXSkillNum(0, 0);
        ItemLayer* shop = ItemLayer::create();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        scene->addChild(shop, 20);
        runSeconds(0.5f);
        return shop;
    }

    static std::string text(engine::Widget* widget) {
        if (auto* atlas = dynamic_cast<engine::AtlasLabel*>(widget)) return atlas->getStringValue();
        if (auto* label = dynamic_cast<engine::Label*>(widget)) return label->getText();
        return "<none>";
    }
};

TEST_F(ItemLayerTest, AHundredCoinsEnableTheOptionsOfThirtyAndEightyAndBuyingTheSecondSetsItsStock) {
    ItemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(text(shop->getWidget("AtlasLabel_1")), "30");
    EXPECT_EQ(text(shop->getWidget("AtlasLabel_3")), "80");
    EXPECT_EQ(text(shop->getWidget("AtlasLabel_9")), "200");
    EXPECT_EQ(text(shop->getWidget("AtlasLabel_coins")), "100");
    EXPECT_EQ(text(shop->getWidget("item_text")), "Two fur balls wait under the board.");
    // The tags 20012 to 20014 are the three options in order of price: a purse of 100 covers 30
    // and 80 but not 200.
    EXPECT_TRUE(shop->getWidget(20012)->isEnabled());
    EXPECT_TRUE(shop->getWidget(20013)->isEnabled());
    EXPECT_FALSE(shop->getWidget(20014)->isEnabled());
    EXPECT_EQ(shop->getWidget("btn_coins")->getTag(), 1982);
    EXPECT_EQ(shop->getChildByTag(555)->getOpacity(), 200);

    // The shop takes itself off the scene when its exit ends; without this reference getParent()
    // below could read a destroyed object.
    shop->retain();
    tap(shop->getWidget(20013));
    // 100 - 80 = 20: the price is taken at the tap, before the exit animation has run.
    EXPECT_EQ(global->GetUserGold(), 20);
    EXPECT_EQ(global->GetXXSkillNum(0), 3) << "set to the option's count, not added";
    EXPECT_EQ(countSounds("voice/buy.wav"), 1);
    EXPECT_EQ(countMessages("buy_xn_nnn_msg"), 0) << "posted when the exit animation ends";
    runSeconds(1.f);
    EXPECT_EQ(countMessages("buy_xn_nnn_msg"), 1);
    EXPECT_EQ(shop->getParent(), nullptr);
    shop->release();
}

// A price from the configuration at the bottom of the int range: the purse
// stops at the top instead of wrapping round.
TEST_F(ItemLayerTest, APriceAtTheEndOfTheRangeLeavesThePurseAtTheTop) {
    // Written as a subtraction because 2147483648 does not fit an int. Paying this price would add
    // to the purse: 1000 + 2147483648 lies beyond 2147483647, where the purse has to stop.
    UiConfig::getInstance()->skillItems[0].param[0].goldnumber = -2147483647 - 1;
    global->SetUserGold(1000);
    ItemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tap(shop->getWidget(20012));
    EXPECT_EQ(global->GetUserGold(), 2147483647);
    runSeconds(1.f);
}

// A purse of exactly the price buys (and empties); one coin less does not.
TEST_F(ItemLayerTest, APurseOfExactlyThePriceBuysTheOptionAndOneCoinLessDoesNot) {
    const struct {
        int purse;
        bool bought;
        int goldAfter;
        int stockAfter;
    } cases[] = {{80, true, 0, 3}, {79, false, 79, 0}};
    for (const auto& c : cases) {
        global->SetUserGold(c.purse);
        ItemLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        shop->retain();
        // Messages add up over both rounds, so each round counts from here.
        const int messagesBefore = countMessages("buy_xn_nnn_msg");
        EXPECT_EQ(shop->getWidget(20013)->isEnabled(), c.bought) << c.purse;
        tap(shop->getWidget(20013));
        runSeconds(1.f);
        EXPECT_EQ(global->GetUserGold(), c.goldAfter) << c.purse;
        EXPECT_EQ(global->GetXXSkillNum(0), c.stockAfter) << c.purse;
        EXPECT_EQ(countMessages("buy_xn_nnn_msg") - messagesBefore, c.bought ? 1 : 0) << c.purse;
        EXPECT_EQ(shop->getParent() == nullptr, c.bought) << c.purse;
        // In the refused round the shop is still open and has to leave the scene before the test
        // ends.
        shop->removeFromParent();
        shop->release();
    }
}

TEST_F(ItemLayerTest, AfterAPurchaseASecondPressIsIgnored) {
    global->SetUserGold(500);
    ItemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    shop->retain();
    engine::Widget* second = shop->getWidget(20013);
    engine::Widget* close = shop->getWidget(20011);
    // Taken before the purchase, so the later touches aim at where the buttons stood when the shop
    // was open.
    const engine::Vec2 secondPoint = second->convertToWorldSpace(engine::Vec2(10.f, 10.f));
    const engine::Vec2 closePoint = close->convertToWorldSpace(engine::Vec2(10.f, 10.f));
    tap(shop->getWidget(20012));
    // Pressed again before the exit animation ends.
    engine::Director& director = engine::Director::getInstance();
    // The touches are queued by hand, press and release in frames of their own, to land while the
    // exit is still running: first on the second option, then on Close.
    for (const engine::Vec2& point : {secondPoint, closePoint}) {
        director.queueTouch(engine::TouchPhase::Began, 0, point);
        runFrame();
        director.queueTouch(engine::TouchPhase::Ended, 0, point);
        runFrame();
    }
    runSeconds(1.f);
    // 500 - 30 = 470; had the second option sold as well, 390 would be left and the stock would be
    // 3. The single message shows that Close was ignored too.
    EXPECT_EQ(global->GetUserGold(), 470);
    EXPECT_EQ(global->GetXXSkillNum(0), 1);
    EXPECT_EQ(countMessages("buy_xn_nnn_msg"), 1);
    shop->release();
}

TEST_F(ItemLayerTest, CloseAlsoPostsTheFinishMessageAndTheCoinsButtonHidesTheShopUnderAFreeCoinsDialog) {
    ItemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    shop->retain();
    EXPECT_TRUE(shop->getWidget("btn_add")->isVisible());
    // 1982 is the tag of btn_coins.
    tap(shop->getWidget(1982));
    EXPECT_TRUE(global->getOpa());
    EXPECT_EQ(countMessages("create_shop_layer"), 1);
    auto* dialog = dynamic_cast<VorodTask*>(shop->getChildByTag(35));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 10000);
    runSeconds(0.5f);
    // The dialog is a child of the shop, so it is the shop's UI layer that is hidden and not the
    // shop itself.
    EXPECT_FALSE(shop->getUiLayer()->isVisible());

    // The dialog's Close brings the shop back; its close posts the message.
    tap(dialog->getButton(3003));
    runSeconds(0.5f);
    EXPECT_EQ(countMessages("shop_close_msg"), 1);
    EXPECT_EQ(shop->getChildByTag(35), nullptr);
    EXPECT_TRUE(shop->getUiLayer()->isVisible());
    EXPECT_EQ(countMessages("buy_xn_nnn_msg"), 0) << "the coins button is no finishing button";

    tap(shop->getWidget(20011));
    runSeconds(0.5f);
    EXPECT_EQ(countMessages("buy_xn_nnn_msg"), 1);
    // Neither the coins button nor Close costs anything, so the purse is as the fixture filled it.
    EXPECT_EQ(global->GetUserGold(), kPurse);
    EXPECT_EQ(shop->getParent(), nullptr);
    shop->release();
}

TEST_F(ItemLayerTest, WithoutItsLayoutTheShopIsNotShownAndWithoutOffersTheCoinsButtonIsOff) {
    // Set before the shop opens, so the buttons come up with no video on offer.
    video = false;
    ItemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->getWidget("btn_coins")->isEnabled());
    EXPECT_FALSE(shop->getWidget("btn_add")->isVisible());
    remove("UI/Prop_UI.ExportJson");
    // The reader may still hold the layout from the shop opened above; purging makes create() look
    // for the removed file. It then returns null and logs the reason.
    engine::LayoutReader::getInstance().purge();
    EXPECT_EQ(ItemLayer::create(), nullptr);
    EXPECT_TRUE(loggedSomething("item shop"));
}

} // namespace
