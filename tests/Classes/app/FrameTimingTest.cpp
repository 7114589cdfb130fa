#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/VorodApi.h"
#include "support/TempFolder.h"

// The C entry's timing: what the frames since vorod_create spent, by part.
namespace {

class FrameTimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        save = folder.file("settings.json");
    }
    void TearDown() override {
        vorod_destroy();
    }
    void create() {
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save.c_str(), 1, 1, 720, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
    }
    static VorodTiming timing() {
        VorodTiming read{-1, -1, -1.0, -1.0, -1.0};
        vorod_timing(&read);
        return read;
    }

    const TempFolder folder{"timing"};
    std::string save;
};

TEST_F(FrameTimingTest, CountsSteppedFramesAndNestsPhysicsInTheBoardInTheFrame) {
    create();
    ASSERT_EQ(vorod_open_level(1), 0);
    for (int frame = 0; frame < 30; ++frame) vorod_step(1.f / 60.f);
    // In the background the host still calls, but nothing is stepped.
    vorod_app_event(VOROD_APP_BACKGROUND);
    for (int frame = 0; frame < 5; ++frame) vorod_step(1.f / 60.f);

    const VorodTiming played = timing();
    EXPECT_EQ(played.frames, 30);
    // The level replaces the first screen from the frame after it was opened.
    EXPECT_GE(played.boardFrames, 28);
    EXPECT_LE(played.boardFrames, 30);
    EXPECT_GT(played.physicsSeconds, 0.0);
    EXPECT_GE(played.boardUpdateSeconds, played.physicsSeconds);
    EXPECT_GE(played.frameSeconds, played.boardUpdateSeconds);
    vorod_timing(nullptr);
}

TEST_F(FrameTimingTest, ANewGameStartsFromNothing) {
    create();
    for (int frame = 0; frame < 3; ++frame) vorod_step(1.f / 60.f);
    EXPECT_EQ(timing().frames, 3);
    vorod_destroy();
    create();
    const VorodTiming fresh = timing();
    EXPECT_EQ(fresh.frames, 0);
    EXPECT_EQ(fresh.boardFrames, 0);
    EXPECT_EQ(fresh.frameSeconds, 0.0);
    EXPECT_EQ(fresh.boardUpdateSeconds, 0.0);
    EXPECT_EQ(fresh.physicsSeconds, 0.0);
}

} // namespace
