/*
 * Gives the shop and dialog tests a game with known prices, a running scene and a simulated
 * finger. SetUp writes the configuration and copies the shipped layouts into the test's resources,
 * starts the game, answers the questions about offers from two flags and puts an empty scene on
 * the director. Tests add their layer to that scene and press its widgets through tap().
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Classes/save/GameStateFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "host/HostMethodRegistry.h"
#include "support/SimulatedFrames.h"

// The coin screens over a running scene, with the shipped shop and dialog
// layouts and a configuration of its own: a purse of 100 coins and skill 0
// sold in options of 1, 3 and 5 uses for 30, 80 and 200 coins. The host
// offers a reward video and no offer wall unless a test says otherwise.
class CoinScreensFixture : public GameStateFixture {
protected:
    // Must equal initgold in the configuration below, which fills the purse.
    static constexpr int kPurse = 100;

    void SetUp() override {
        GameStateFixture::SetUp();
        // With 100 coins the options at 30 and 80 can be paid and the one at 200 cannot, so both
        // states of a button appear at once. Skill 1 has no options.
        write("UI/ui_cfg.json", R"({"debug": false, "initgold": 100, "levelCount": 3,
            "initskill": [{"skillth": 1, "num": 2}],
            "skillitems": [
              {"skillth": 0, "param": [
                {"beishustr": "x1", "beishunumber": 1, "goldstr": "30", "goldnumber": 30, "picpath": "UI/a.png", "scal": 1.0},
                {"beishustr": "x3", "beishunumber": 3, "goldstr": "80", "goldnumber": 80, "picpath": "UI/b.png", "scal": 0.9},
                {"beishustr": "x5", "beishunumber": 5, "goldstr": "200", "goldnumber": 200, "picpath": "UI/c.png", "scal": 0.8}]},
              {"skillth": 1, "param": []}],
            "buy_notice": [{"skillth": 0, "fontsize": 22, "noticestr": "Two fur balls wait under the board."}],
            "scrollviewbg": [{"page": 1, "bgpath": "a.jpg"}]})");
        write("voice/voice.json", R"({"soundUrl": [
            {"open": true, "name": "bgm", "path": "voice/bgm.mp3", "timepiece": 1},
            {"open": true, "name": "btn", "path": "voice/btn.wav", "timepiece": 0.1},
            {"open": true, "name": "buy", "path": "voice/buy.wav", "timepiece": 0.2},
            {"open": true, "name": "target", "path": "voice/target.wav", "timepiece": 0.2}]})");
        // The layouts with their pictures: a button's touch box is its picture's.
        for (const char* file : {"UI/Prop_UI.ExportJson", "UI/VideoOffer_UI.ExportJson", "UI/UI/font/font_price.png"}) {
            copyResource(file);
        }
        copyFolder("UI/UI/shop");
        copyFolder("other/coins_reward");
        copyFolder("tx_effect/tx_coin");
        // Comes after the files, so that the game finds its configuration in place.
        global = start();
        video = true;
        offerWall = false;
        HostMethodRegistry& host = HostBridge::getInstance().registry();
        // The handlers read the flags when they are called, so a test may change video or
        // offerWall after SetUp, before it opens a screen. They hold this and must not be called
        // once the fixture is gone.
        host.registerMethod({OpJni::kBridgeClass, "callIsVideoReady", "()Z"},
                            [this](const std::vector<HostArgument>&) { return video ? 1 : 0; });
        host.registerMethod({OpJni::kBridgeClass, "hasOffer", "()Z"},
                            [this](const std::vector<HostArgument>&) { return offerWall ? 1 : 0; });
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        // A pass of zero seconds lets the director take over the scene without moving time on.
        engine::Director::getInstance().mainLoop(0.f);
    }

    // Reads in binary, since pictures go this way too. A missing or empty file fails the test, but
    // ASSERT leaves just this function, so the caller goes on with the next file.
    void copyResource(const std::string& relativePath) {
        std::ifstream in(std::string(VOROD_SOURCE_DIR "/Resources/") + relativePath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << relativePath;
        write(relativePath, text.str());
    }

    void copyFolder(const std::string& relativePath) {
        const std::filesystem::path from = std::filesystem::path(VOROD_SOURCE_DIR "/Resources") / relativePath;
        // Goes one level deep: a subfolder would be handed to copyResource as if it were a file.
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            copyResource(relativePath + "/" + entry.path().filename().string());
        }
    }

    // A finger down and up on the widget's centre, a few frames apart.
    static void tap(engine::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Size size = widget->getContentSize();
        // The point is worked out once, so a widget that moves between down and up is not
        // followed.
        const engine::Vec2 point = widget->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        engine::Director& director = engine::Director::getInstance();
        // Touches are queued and take effect in the frames run after them.
        director.queueTouch(engine::TouchPhase::Began, 0, point);
        runFrames(3);
        director.queueTouch(engine::TouchPhase::Ended, 0, point);
        runFrame();
    }

    GlobalData* global = nullptr;
    engine::Scene* scene = nullptr;
    bool video = true;
    bool offerWall = false;
};
