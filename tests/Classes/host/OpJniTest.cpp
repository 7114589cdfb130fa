/*
 * Checks the OpJni calls against the bridge they go through. A table pairs each call with the
 * class, method name, signature and arguments that the bridge has to see. One test answers the
 * table's calls with registered methods, and another runs the same table with nothing that
 * matches. The rest cover the remembered video answer, the check of arguments against a signature,
 * and analytics events. The bridge is a singleton, and the methods registered here capture locals
 * of the running test by reference, so they are good for that test alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/save/GameStateFixture.h"
#include "host/HostBridge.h"
#include "host/OpJni.h"

namespace {

// One row of the table. The call is wrapped in a closure so that functions with different
// parameters and results can run in one loop. `what` is just the label in failure messages and may
// differ from `name`: callToMarket, for example, has to reach callViewInMarket.
struct HostCallCase {
    const char* what;
    // The lambdas drop what OpJni returns; answers are checked in the later tests.
    std::function<void()> call;
    const char* className;
    const char* name;
    const char* signature;
    // Compared as a whole with what the method received, so number, order and values must agree.
    // An empty list means that the call passes nothing.
    std::vector<HostArgument> arguments;
};

const char* const kMain = "com/trovalink/OpMain";

// Every host call of the game with the Java method it must reach.
std::vector<HostCallCase> hostCalls() {
    // Names are looked up letter by letter, so spellings such as callOferrwallPlay and
    // showNativeAdByPostion have to stay as they are. Signatures use the JNI form: (FFFF)V takes
    // four floats and returns nothing.
    return {
        {"callOnBackPressed", [] { OpJni::callOnBackPressed(); }, kMain, "callOnBackPressed", "()Z", {}},
        {"callToMarket", [] { OpJni::callToMarket(); }, kMain, "callViewInMarket", "()V", {}},
        {"callShare", [] { OpJni::callShare(); }, kMain, "callShare", "()V", {}},
        {"onEvent", [] { OpJni::onEvent("into_level", "level_id", 7); }, "com/common/utils/UmengEvent", "onEvent",
         "(Ljava/lang/String;Ljava/lang/String;I)I", {std::string("into_level"), std::string("level_id"), 7}},
        {"hiddenBanner", [] { OpJni::hiddenBanner(); }, kMain, "hideBanner", "()V", {}},
        {"showBanner", [] { OpJni::showBanner(); }, kMain, "showBanner", "()V", {}},
        {"callIsVideoReady", [] { OpJni::callIsVideoReady(); }, kMain, "callIsVideoReady", "()Z", {}},
        {"callVideoPlay", [] { OpJni::callVideoPlay(); }, kMain, "callVideoPlay", "()V", {}},
        {"hasOffer", [] { OpJni::hasOffer(); }, kMain, "hasOffer", "()Z", {}},
        {"callOfferWall", [] { OpJni::callOfferWall(); }, kMain, "callOferrwallPlay", "()V", {}},
        {"isNativeAdsAvailable", [] { OpJni::isNativeAdsAvailable(); }, kMain, "usableNativeAds", "()Z", {}},
        {"showNativeAdByPosin", [] { OpJni::showNativeAdByPosin(0.25f); }, kMain, "showNativeAdByPostion", "(F)V",
         {0.25f}},
        {"showNativeAdByUp", [] { OpJni::showNativeAdByUp(); }, kMain, "showNativeAdByUp", "(II)V", {960, 1280}},
        {"hiddenNativeAd", [] { OpJni::hiddenNativeAd(); }, kMain, "concealNativeAd", "()V", {}},
        {"hasIcon", [] { OpJni::hasIcon(); }, kMain, "hasIcon", "()Z", {}},
        {"showIcon", [] { OpJni::showIcon(0.1f, 0.2f, 0.3f, 0.4f); }, kMain, "showIcon", "(FFFF)V",
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"hiddenIcon", [] { OpJni::hiddenIcon(); }, kMain, "hiddenIcon", "()V", {}},
        {"iconClick", [] { OpJni::iconClick(); }, kMain, "clickIcon", "()V", {}},
        {"mustbeShowInterstitial", [] { OpJni::mustbeShowInterstitial(); }, kMain, "InterstitialForNecessary",
         "()V", {}},
        {"toaWakenCoin", [] { OpJni::toaWakenCoin(); }, kMain, "callOnRewardAwaken", "()V", {}},
        {"callStartRewardAwaken", [] { OpJni::callStartRewardAwaken(); }, kMain, "callStartRewardAwaken", "()V", {}},
        {"showGiftAd", [] { OpJni::showGiftAd(); }, kMain, "getGiftAd", "()V", {}},
        {"callShowInterstitial", [] { OpJni::callShowInterstitial("pause"); }, kMain, "callShowInterstitial",
         "(Ljava/lang/String;)I", {std::string("pause")}},
        {"callShowInterstitialByAfter", [] { OpJni::callShowInterstitialByAfter("win"); }, kMain,
         "callShowInterstitialByAfter", "(Ljava/lang/String;)I", {std::string("win")}},
        {"setLevel", [] { OpJni::setLevel(12); }, kMain, "setLevel", "(I)V", {12}},
    };
}

class OpJniTest : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // A 4:3 screen: 960 x 1280 visible.
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize(engine::Size(768, 1024));
        // FixedHeight keeps the height of 1280 and lets the width follow the frame: 1280 / 1024 =
        // 1.25, and 768 * 1.25 = 960 instead of the 720 given here. showNativeAdByUp takes no
        // parameters, yet its row expects 960 and 1280, so change that row together with these
        // sizes.
        director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    }
    HostMethodRegistry& registry() { return HostBridge::getInstance().registry(); }
};

// Registers one method per row under exactly the expected id, makes the call, and then reads the
// bridge's call log to see that the same id was looked up and found.
TEST_F(OpJniTest, EachCallLooksUpItsHostMethodAndPassesItsArguments) {
    for (const HostCallCase& c : hostCalls()) {
        // Answered by a registered method that keeps what it was given.
        std::vector<HostArgument> received;
        int calls = 0;
        registry().registerMethod({c.className, c.name, c.signature}, [&](const std::vector<HostArgument>& args) {
            received = args;
            ++calls;
            return 1;
        });
        c.call();
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(received, c.arguments) << c.what;
        // Ends the test if nothing was logged, because back() on an empty sequence is undefined.
        ASSERT_FALSE(HostBridge::getInstance().calls().empty());
        const HostBridge::CallRecord& last = HostBridge::getInstance().calls().back();
        EXPECT_EQ(last.method, (HostMethodId{c.className, c.name, c.signature})) << c.what;
        EXPECT_TRUE(last.found) << c.what;
        // The registered lambda refers to `received` and `calls`, which end with this pass, so it
        // has to go before the next row runs.
        registry().clear();
    }
}

// Runs the whole table with three near misses registered: one differs in the return type, one in
// the class and one in upper and lower case. None may be reached, and the queries must then fall
// back to false or 0.
TEST_F(OpJniTest, WithoutTheHostMethodACallDoesNothingAndAQueryIsFalse) {
    // A method under another signature or class is not the one asked for.
    int wrongCalls = 0;
    // The comma operator counts the call and still answers 1, so a method reached by mistake would
    // show in the counter and could also turn a query true.
    auto wrong = [&](const std::vector<HostArgument>&) { return ++wrongCalls, 1; };
    registry().registerMethod({kMain, "hasOffer", "()I"}, wrong);
    registry().registerMethod({"com/trovalink/Other", "usableNativeAds", "()Z"}, wrong);
    registry().registerMethod({kMain, "callonbackpressed", "()Z"}, wrong);
    for (const HostCallCase& c : hostCalls()) c.call();
    EXPECT_EQ(wrongCalls, 0);
    for (const HostBridge::CallRecord& call : HostBridge::getInstance().calls()) {
        EXPECT_FALSE(call.found) << call.method.name;
    }
    EXPECT_FALSE(OpJni::callOnBackPressed());
    EXPECT_FALSE(OpJni::hasOffer());
    EXPECT_FALSE(OpJni::isNativeAdsAvailable());
    EXPECT_FALSE(OpJni::hasIcon());
    // Holds as long as _isVideoReady is false, since that field supplies the answer when no method
    // is found. A true value left over from earlier calls would show up here.
    EXPECT_FALSE(OpJni::callIsVideoReady());
    EXPECT_EQ(OpJni::callShowInterstitial("x"), 0);
}

// Takes the host away twice, once after it answered true and once after false, and expects the
// last answer to outlive it both times.
TEST_F(OpJniTest, TheVideoAnswerIsKeptForWhenTheHostCannotBeAsked) {
    // Both lambdas below read this variable by reference, so an assignment changes what the host
    // will say.
    bool ready = true;
    registry().registerMethod({kMain, "callIsVideoReady", "()Z"},
                              [&](const std::vector<HostArgument>&) { return ready ? 1 : 0; });
    EXPECT_TRUE(OpJni::callIsVideoReady());
    EXPECT_TRUE(OpJni::_isVideoReady);
    registry().clear();
    EXPECT_TRUE(OpJni::callIsVideoReady());

    ready = false;
    registry().registerMethod({kMain, "callIsVideoReady", "()Z"},
                              [&](const std::vector<HostArgument>&) { return ready ? 1 : 0; });
    // A fresh answer from the host replaces the kept true.
    EXPECT_FALSE(OpJni::callIsVideoReady());
    registry().clear();
    EXPECT_FALSE(OpJni::callIsVideoReady());
}

// Goes to the bridge directly, because OpJni::setLevel always passes one int and could not produce
// these lists. (I)V asks for exactly one int, so a string, no argument and two arguments must each
// give an empty optional without the method running.
TEST_F(OpJniTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
    int calls = 0;
    registry().registerMethod({kMain, "setLevel", "(I)V"}, [&](const std::vector<HostArgument>&) { return ++calls; });
    HostBridge& bridge = HostBridge::getInstance();
    EXPECT_FALSE(bridge.call(kMain, "setLevel", "(I)V", {std::string("3")}).has_value());
    EXPECT_FALSE(bridge.call(kMain, "setLevel", "(I)V", {}).has_value());
    EXPECT_FALSE(bridge.call(kMain, "setLevel", "(I)V", {1, 2}).has_value());
    // This signature lacks its closing parenthesis and return type, so it is refused although the
    // argument is an int.
    EXPECT_FALSE(bridge.call(kMain, "setLevel", "(I", {1}).has_value());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(loggedSomething("setLevel"));
    // The lambda returns 1 here, but the V in the signature turns the answer into 0. An optional
    // holding 0 means the call was made; an empty one means it was refused.
    EXPECT_EQ(bridge.call(kMain, "setLevel", "(I)V", {1}), std::optional<int>(0)); // void answers 0
    EXPECT_EQ(calls, 1);
}

// The order matters: the first event comes before the host's own method is registered and lands in
// the analytics records, while the second comes after and must go to that method instead.
TEST_F(OpJniTest, StartedAnalyticsRecordTheEventsUnlessTheHostTakesThem) {
    umeng::MobClickCpp::doNotCallItFromYourCode("key", "google");
    OpJni::onEvent("into_pause", "into_pause", 1);
    EXPECT_EQ(countAnalytics("event", "into_pause"), 1);

    int hostEvents = 0;
    registry().registerMethod({"com/common/utils/UmengEvent", "onEvent", "(Ljava/lang/String;Ljava/lang/String;I)I"},
                              [&](const std::vector<HostArgument>&) { return ++hostEvents; });
    umeng::MobClickCpp::doNotCallItFromYourCode("key", "google"); // a second start keeps the host's method
    OpJni::onEvent("into_pause", "into_pause", 1);
    EXPECT_EQ(hostEvents, 1);
    // Still 1 from the first event, which shows that the second one was not recorded as well.
    EXPECT_EQ(countAnalytics("event", "into_pause"), 1);
}

} // namespace
