#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessSetup.h"
#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/UiConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "host/MobClickCpp.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"
#include "play/LevelRoutes.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"
#include "support/DropDataHolders.h"
#include "support/Recordings.h"
#include "support/SimulatedFrames.h"

// A level of the shipped game on a 720 x 1280 screen: simulated time, a
// memory-only store, recorded audio and analytics, fresh data holders.
class LevelSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
        dropDataHolders();
        engine::SettingsStore::getInstance().clearForTests();
        HeadlessSetup::apply();
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize(engine::Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FixedWidth);
        engine::NotificationCenter::getInstance().reset();
        umeng::MobClickCpp::reset();
    }

    void TearDown() override {
        LevelRoutes::install(nullptr);
        engine::Director::getInstance().reset();
        dropDataHolders();
        engine::SettingsStore::getInstance().clearForTests();
        engine::NotificationCenter::getInstance().reset();
        umeng::MobClickCpp::reset();
    }

    // Runs the level as the running scene; the first frame has been run.
    DizurevevScene* openLevel(int level) {
        LevelContentLoader::load();
        engine::Director& director = engine::Director::getInstance();
        director.runWithScene(DizurevevScene::scene(level));
        director.mainLoop(kFrame);
        return DizurevevScene::findRunning();
    }

    // The level's HUD, or null.
    DizurevevLayer* openHudOf(int level) {
        DizurevevScene* scene = openLevel(level);
        return scene ? scene->getGameLayer() : nullptr;
    }

    // Every bubble in the board's grid, top row first.
    static std::vector<Bubbles*> gridBubbles(const VorodMapLayer* board) {
        std::vector<Bubbles*> bubbles;
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < columnsInRow(row); ++col) {
                if (Bubbles* bubble = board->getBubbleAt(row, col)) bubbles.push_back(bubble);
            }
        }
        return bubbles;
    }

    // Takes the bubbles off every tile of the level file.
    static void uncoverAllTiles(DizurevevLayer* hud) {
        for (const DOWNDATA& tile : LevelPapasData::getInstance()->tileList) {
            hud->getMapLayer()->clearCell(tile.x, tile.y);
        }
    }

    // Runs until the board is ready for play, at most the given seconds.
    static bool runUntilReady(DizurevevLayer* hud, float seconds) {
        return runSecondsUntil([hud] { return hud->getAllInited(); }, seconds);
    }
};
