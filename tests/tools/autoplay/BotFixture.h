#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "GameDriver.h"
#include "LevelProbe.h"
#include "desktop/HostOptions.h"
#include "support/TempFolder.h"

// One game in this process, driven by the bot's driver as the bot drives
// it: headless, 1/60 s frames, seed 1, a fresh save of its own.
class BotFixture : public ::testing::Test {
protected:
    // Level 9 has no tutorial, so its launcher is the first thing to wait for.
    static constexpr int kPlainLevel = 9;
    static constexpr int kOpeningFrames = 60 * 20;

    // `level` opened directly, or the launch without one.
    void startGame(std::optional<int> level) {
        options.headless = true;
        options.resourceDir = VOROD_SOURCE_DIR "/Resources";
        options.savePath = folder.file("save.json");
        options.seed = 1;
        options.level = level;
        driver = std::make_unique<GameDriver>(options);
        ASSERT_TRUE(driver->start());
    }

    // Steps until the launcher takes a shot and the board is still.
    bool stepUntilReady(int maxFrames = kOpeningFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (LevelProbe::readyToShoot()) return true;
            driver->step();
        }
        return LevelProbe::readyToShoot();
    }

    void TearDown() override {
        if (driver) driver->finish();
        driver.reset();
    }

    TempFolder folder{"bot"};
    desktop::HostOptions options;
    std::unique_ptr<GameDriver> driver;
};
