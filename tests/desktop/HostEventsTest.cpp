/*
 * Checks what the host gives the game besides touches and keys: coin rewards, purchases, and
 * whether videos, an offer wall or native adverts are available. The first test reads such events
 * from a script into a recording input. The bridge tests then read its settings file and run the
 * game in this process, where OpJni calls reach the bridge between install() and uninstall(), and
 * rewards are paid after a wait. The last test sends script events through a whole headless run
 * and compares its dump with that of a run without them.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "support/HostRun.h"
#include "support/HostDump.h"
#include "RecordingGameInput.h"
#include "support/TempFolder.h"
#include "desktop/DesktopHostBridge.h"
#include "desktop/InputScript.h"
#include "host/OpJni.h"

using desktop::DesktopHostBridge;
using desktop::InputScript;

namespace {

TEST(HostScriptEvents, DeliverTheHostCallbacksAndState) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(R"([
        {"frame": 0, "type": "coins_reward", "coins": 25},
        {"frame": 0, "type": "coins_reward", "coins": -3},
        {"frame": 1, "type": "purchase", "product": "quillabet.coins5"},
        {"frame": 1, "type": "host_state", "videoReady": false},
        {"frame": 1, "type": "host_state", "offerWall": true, "nativeAds": false, "videoReady": true}
    ])", error)) << error;
    RecordingGameInput input;
    // Asking for frame 1 also delivers the events of frame 0, which nobody had collected yet, in
    // script order.
    script.deliverFrame(1, input);
    // The three places after "host" are videoReady, offerWall and nativeAds, whatever their order
    // in the script. A dash marks a field the event leaves out, so "0--" changes the video alone.
    EXPECT_EQ(input.calls, (std::vector<std::string>{"coins 25", "coins -3", "purchase quillabet.coins5", "host 0--",
                                                     "host 110"}));

    struct Bad {
        const char* text;
        const char* inError;
    };
    // Each text has one fault, and the error must name the field or say what is needed. A misspelt
    // productId counts as a missing product, and the number 1 does not pass for true.
    const Bad bad[] = {
        {R"([{"frame": 0, "type": "coins_reward"}])", "field \"coins\": missing"},
        {R"([{"frame": 0, "type": "coins_reward", "coins": 2.5}])", "field \"coins\": expected a whole number"},
        {R"([{"frame": 0, "type": "purchase", "product": ""}])", "field \"product\": expected a non-empty string"},
        {R"([{"frame": 0, "type": "purchase", "productId": "x"}])", "field \"product\": missing"},
        {R"([{"frame": 0, "type": "host_state"}])", "needs at least one of videoReady, offerWall, nativeAds"},
        {R"([{"frame": 0, "type": "host_state", "nativeAds": 1}])", "field \"nativeAds\": expected true or false"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(script.parse(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.inError), std::string::npos) << error;
    }
}

TEST(DesktopHostBridge, SettingsComeFromTheHostSettingsFile) {
    // A million open brackets could exhaust the stack of a recursive parser. The reader has to
    // come back with the defaults and a warning. The string must outlive `cases`, which keeps just
    // a pointer to it.
    const std::string deep(1000000, '[');
    struct Case {
        const char* file; // null: no file
        int coins;
        double delay;
        bool warns;
    };
    // A missing file or a missing desktop part is normal and gives the defaults, 40 coins and 2.0
    // s, without a warning. Bad values warn and fall back one by one: with -1 coins the delay of 1
    // is still used.
    const Case cases[] = {
        {nullptr, 40, 2.0, false},
        {R"({"analyticsAppKey": "k"})", 40, 2.0, false},
        {R"({"desktop": {"rewardCoins": 15, "rewardDelaySeconds": 0.5}})", 15, 0.5, false},
        {R"({"desktop": {"rewardCoins": -1, "rewardDelaySeconds": 1}})", 40, 1.0, true},
        {R"({"desktop": {"rewardCoins": 5, "rewardDelaySeconds": "soon"}})", 5, 2.0, true},
        {R"({"desktop": []})", 40, 2.0, true},
        {R"({"desktop": {"rewardCoins": 5)", 40, 2.0, true},
        {deep.c_str(), 40, 2.0, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Created even for the case without a file, so that case tests a missing file in an
        // existing folder.
        std::filesystem::create_directories(folder.path() / "host");
        if (c.file) folder.write("host/host_settings.json", c.file);
        std::string warning;
        const DesktopHostBridge::Settings settings = DesktopHostBridge::readSettings(folder.path().string(), warning);
        EXPECT_EQ(settings.rewardCoins, c.coins) << (c.file ? c.file : "no file");
        EXPECT_DOUBLE_EQ(settings.rewardDelaySeconds, c.delay) << (c.file ? c.file : "no file");
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
    }
}

// The game in this process with the shipped resources, asked as its screens
// ask the host.
class DesktopHostBridgeGame : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string resources = VOROD_SOURCE_DIR "/Resources";
        save_ = folder_.file("settings.json");
        const VorodConfig config{resources.c_str(), save_.c_str(), 1, 1, 720, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        // 30 coins for each reward, paid 1.0 s after it was asked for; the sums in the test rest
        // on these two numbers.
        bridge_.setSettings({30, 1.0});
        bridge_.install();
        // The reward popup pays into a running level.
        ASSERT_EQ(vorod_open_level(1), 0);
        vorod_step(1.f / 60.f);
    }
    void TearDown() override {
        // The bridge goes before the game does. The test below has already uninstalled it by then,
        // so a second uninstall() must do no harm.
        bridge_.uninstall();
        vorod_destroy();
    }

    // The host's time goes on, then the game's long enough for the popups
    // of the rewards paid to pay in turn.
    void advance(double seconds) {
        // The bridge and the game have separate clocks: waits run down by the seconds given here,
        // while the 40 steps add two thirds of a second to the game's own time.
        bridge_.advance(seconds);
        for (int frame = 0; frame < 40; ++frame) vorod_step(1.f / 60.f);
    }

    static int coins() {
        rapidjson::Document dump;
        dump.Parse(vorod_dump_state());
        return dump["progress"]["coins"].GetInt();
    }

    TempFolder folder_;
    std::string save_;
    DesktopHostBridge bridge_;
};

TEST_F(DesktopHostBridgeGame, VideosAndTheOfferWallPayAfterTheWaitAndAdvertsAreNone) {
    EXPECT_TRUE(OpJni::callIsVideoReady());
    EXPECT_TRUE(OpJni::hasOffer());
    EXPECT_FALSE(OpJni::isNativeAdsAvailable());
    EXPECT_FALSE(OpJni::hasIcon());
    OpJni::callToMarket();
    OpJni::callShare();

    const int start = coins();
    OpJni::callVideoPlay();
    // 0.9 s falls short of the 1.0 s wait, and the further 0.1 s just reaches it, which must be
    // enough to pay.
    advance(0.9);
    EXPECT_EQ(coins(), start);
    advance(0.1);
    EXPECT_EQ(coins(), start + 30);

    // Two requests wait at the same time and both must pay: 30 from before plus 2 x 30 makes 90.
    OpJni::callOfferWall();
    OpJni::callVideoPlay();
    advance(1.0);
    EXPECT_EQ(coins(), start + 90);
    EXPECT_EQ(bridge_.pendingRewards(), 0u);

    // The order is video, offer wall, native adverts. With the first two off, requests must not
    // even be queued, so waiting five times the delay adds nothing.
    bridge_.setState({false, false, true});
    EXPECT_FALSE(OpJni::callIsVideoReady());
    EXPECT_FALSE(OpJni::hasOffer());
    EXPECT_TRUE(OpJni::isNativeAdsAvailable());
    OpJni::callVideoPlay();
    OpJni::callOfferWall();
    advance(5.0);
    EXPECT_EQ(coins(), start + 90);

    // Gone with the bridge: the game's calls find nothing, a pending reward is dropped.
    bridge_.setState({true, true, true});
    // Asked for while videos are available, so a reward is pending when the bridge is uninstalled.
    OpJni::callVideoPlay();
    bridge_.uninstall();
    EXPECT_FALSE(OpJni::hasOffer());
    advance(5.0);
    EXPECT_EQ(coins(), start + 90);
}

TEST(HostScriptEvents, AHeadlessRunTakesRewardsAndPurchasesFromTheScript) {
    TempFolder folder;
    // The product coins9 is one the game must not pay for: the sums below have room for the 25
    // coins and the first pack alone.
    const std::string script = folder.write("host.json", R"([
        {"frame": 2, "type": "coins_reward", "coins": 25},
        {"frame": 3, "type": "purchase", "product": "quillabet.coins1"},
        {"frame": 3, "type": "purchase", "product": "quillabet.coins9"}
    ])");
    HostRun host(folder);
    auto run = [&](bool withScript) {
        // In a level, whose screen takes the popup's coins half a second later.
        std::vector<std::string> options{"--level", "1", "--frames", "60"};
        if (withScript) options.insert(options.end(), {"--script", script});
        HostRun::Result result = host.headless(options);
        EXPECT_TRUE(result.succeeded());
        // A rapidjson Document cannot be copied, and a member of a local is not moved on return by
        // itself, hence the explicit move.
        return std::move(result.dump);
    };
    // The run without a script gives the starting coins, so the test does not depend on what a new
    // game begins with.
    rapidjson::Document plain = run(false);
    rapidjson::Document scripted = run(true);

    rapidjson::Document config;
    config.Parse(TempFolder::read(VOROD_SOURCE_DIR "/Resources/UI/ui_cfg.json").c_str());
    // Read from the shipped shop settings, so a changed pack size does not break the test.
    const int firstPack = config["shop"][0]["goldnumber"].GetInt();
    EXPECT_EQ(scripted["progress"]["coins"].GetInt(), plain["progress"]["coins"].GetInt() + 25 + firstPack);
    // messageTime() gives -1 for a message that was never posted, so 0 or more means it was.
    EXPECT_GE(hostdump::messageTime(scripted, "shop_099_msg"), 0.0);

    int shopEvents = 0;
    for (const auto& record : scripted["analytics"].GetArray()) {
        // Adds 1 for a matching record and 0 otherwise; the purchase must be logged exactly once.
        shopEvents += record["kind"] == "event" && record["name"] == "shop_1";
    }
    EXPECT_EQ(shopEvents, 1);
}

} // namespace
