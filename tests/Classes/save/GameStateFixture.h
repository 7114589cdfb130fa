/*
 * Gives save tests a small game installation that they can change and restart. SetUp() writes the
 * resource files into a temporary folder, points the file lookup there, and clears the state that
 * outlives a single test: data holders, settings, messages, host calls and the log's memory. A
 * test may then rewrite files or stored values and call start(), which rebuilds the holders from
 * both. TearDown() undoes the global changes and returns the resource root to the project's own
 * folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessSetup.h"
#include "content/MapGuankaData.h"
#include "content/UiConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "host/HostBridge.h"
#include "host/MobClickCpp.h"
#include "host/OpJni.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"
#include "support/DropDataHolders.h"
#include "support/Recordings.h"
#include "support/TempFolder.h"

// A small resource tree of its own (configuration, level map, two level
// files, a sound catalogue), a memory-only settings store, simulated time,
// silent recorded audio and an empty host bridge. start() is a start of the
// game on the same store: every data holder is made anew.
class GameStateFixture : public ::testing::Test {
protected:
    // Written into the configuration and used again in the expected values, so the two cannot
    // drift apart.
    static constexpr int kInitGold = 120;
    // The map has three levels but SetUp() writes only two level files, which lets a test tell the
    // two counts apart. The levelCount of 3 in uiConfig() is a separate literal.
    static constexpr int kDesignLevels = 3;

    // shopPacks must lie between 0 and 5, the length of packCoins. Packs are listed in order, so 3
    // leaves out the ones worth 2000 and 5000.
    static std::string uiConfig(bool debug = false, int shopPacks = 5) {
        static const int packCoins[] = {100, 500, 1000, 2000, 5000};
        std::string shop;
        for (int i = 0; i < shopPacks; ++i) {
            // The comma goes before every entry but the first, which keeps the list valid JSON for
            // any count, including none.
            shop += std::string(i ? "," : "") + R"({"pricestr": "$1", "price": 0.99, "goldstr": "x", "goldnumber": )" +
                    std::to_string(packCoins[i]) + R"(, "discountstr": ""})";
        }
        // Skill types 0 and 2 get a starting stock of 3 and 1. Type 1 is listed as an item but has
        // none, so no stock for it is expected after a first run.
        return std::string(R"({"debug": )") + (debug ? "true" : "false") + R"(, "initgold": )" +
               std::to_string(kInitGold) + R"(, "levelCount": 3,
            "initskill": [{"skillth": 0, "num": 3}, {"skillth": 2, "num": 1}],
            "shop": [)" + shop + R"(],
            "skillitems": [{"skillth": 0, "param": []}, {"skillth": 1, "param": []}, {"skillth": 2, "param": []}],
            "scrollviewbg": [{"page": 1, "bgpath": "a.jpg"}, {"page": 2, "bgpath": "b.jpg"}]})";
    }

    // A header and one row per level, counted from 1; levelMap(2) gives rows 1 and 2, both on page
    // 1.
    static std::string levelMap(int points) {
        std::string csv = "level,x,y,kind,page\n";
        for (int level = 1; level <= points; ++level) csv += std::to_string(level) + ",100,200,0,1\n";
        return csv;
    }

    void SetUp() override {
        write("UI/ui_cfg.json", uiConfig());
        write("config_CSV/Point.csv", levelMap(kDesignLevels));
        write("Level/Level_1.json", "{}");
        write("Level/Level_2.json", "{}");
        write("voice/voice.json", R"({"soundUrl": [
            {"open": true, "name": "bgm", "path": "voice/bgm.mp3", "timepiece": 1},
            {"open": true, "name": "buy", "path": "voice/buy.wav", "timepiece": 0.2}]})");
        // The files have to exist before anything reads them. A failure here ends SetUp(), and the
        // test body is then skipped.
        ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(folder_.path().string()));

        // Holders left from an earlier test would still carry its values, so they go before the
        // store is emptied and the next start() reads afresh.
        dropDataHolders();
        engine::SettingsStore::getInstance().clearForTests();
        HeadlessSetup::apply();
        engine::NotificationCenter::getInstance().reset();
        HostBridge::getInstance().reset();
        umeng::MobClickCpp::reset();
        OpJni::resetFields();
        // Forgets which once-only lines were already logged, so an earlier test cannot swallow a
        // warning this one expects.
        engine::Log::resetOnceMemory();
        // The sink captures this fixture, so it must be taken out before the fixture is destroyed;
        // TearDown() does that first. Lines below Warning are dropped.
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Warning) logged.push_back(text);
        });
    }

    void TearDown() override {
        engine::Log::setSink(nullptr);
        dropDataHolders();
        engine::Director::getInstance().reset();
        engine::SettingsStore::getInstance().clearForTests();
        HostBridge::getInstance().reset();
        umeng::MobClickCpp::reset();
        OpJni::resetFields();
        engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
    }

    void write(const std::string& relativePath, const std::string& text) { folder_.write(relativePath, text); }
    void remove(const std::string& relativePath) { std::filesystem::remove(folder_.path() / relativePath); }

    // The store and the files are left alone, so whatever a test changed beforehand is what the
    // new holders read. Use the returned pointer from then on, not one from an earlier start.
    static GlobalData* start() {
        dropDataHolders();
        return GlobalData::sharedGlobalData();
    }

    // Every stored key with its type and value as text.
    static std::map<std::string, std::string> storedValues() {
        // The type is part of the text, so "bool:true" and "string:true" differ, and the sorted
        // map makes comparisons independent of the store's order.
        std::map<std::string, std::string> values;
        for (const auto& entry : engine::SettingsStore::getInstance().allEntries()) {
            values[entry.key] = entry.type + ":" + entry.value;
        }
        return values;
    }

    // Looks for a part of a line among the warnings and errors collected since SetUp().
    bool loggedSomething(const std::string& part) const {
        for (const std::string& line : logged) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder_{"state"};
    std::vector<std::string> logged;
};
