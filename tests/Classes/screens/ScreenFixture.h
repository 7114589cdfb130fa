#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/VorodApi.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "host/HostBridge.h"
#include "save/GlobalData.h"
#include "save/UserData.h"
#include "screens/OneScene.h"
#include "screens/RunLayer.h"
#include "screens/bubbleGift.h"
#include "support/TempFolder.h"

// The game as a host runs it, headless on a 720 x 1280 frame with a settings
// file of its own, stepped frame by frame.
class ScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        save_ = folder_.file("settings.json");
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save_.c_str(), 1, 1, 720, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        bubbleGift::click_time = 0;
        bubbleGift::Can_click_refresh = true;
    }

    void TearDown() override {
        vorod_destroy();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) vorod_step(kFrame);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    // The root on a start screen, loaded and shown.
    static OneScene* openRoot(int startUi) {
        EXPECT_EQ(vorod_open_screen(startUi), 0);
        seconds(0.5f);
        return OneScene::findRunning();
    }

    // A tap by name (or tag), delivered in the next frame; a few frames more
    // let the button's feedback run.
    static void tap(const char* name, int tag = -1, int after = 12) {
        EXPECT_EQ(vorod_tap(name, tag), 0) << (name ? name : "") << " " << tag;
        frames(after);
    }

    static const char* runningClass() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->getClassName() : "";
    }

    static int hostCalls(const char* method) {
        int count = 0;
        for (const auto& call : HostBridge::getInstance().calls())
            if (call.method.name == method) ++count;
        return count;
    }

    static void post(const char* message) { engine::NotificationCenter::getInstance().postNotification(message); }

    const TempFolder folder_{"screens"};
    std::string save_;
};
