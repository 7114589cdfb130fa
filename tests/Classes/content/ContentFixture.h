#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/DataHolders.h"
#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "content/MapGuankaData.h"
#include "content/NewBData.h"
#include "content/SoundControl.h"
#include "content/UiConfig.h"
#include "content/UpBubble.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/SettingsStore.h"

// A fresh resource folder for content files written by the test. The content
// singletons start empty and the settings store holds nothing, before and
// after each test.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int count = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("vorod-content-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        previousRoot_ = engine::FileUtils::getInstance().getResourceRoot();
        ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(root_.string()));
        engine::SettingsStore::getInstance().clearForTests();
        engine::Log::resetOnceMemory();
        destroyContent();
    }

    void TearDown() override {
        destroyContent();
        engine::SettingsStore::getInstance().clearForTests();
        std::error_code missing;
        if (std::filesystem::is_directory(previousRoot_, missing)) {
            engine::FileUtils::getInstance().setResourceRoot(previousRoot_);
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    static void destroyContent() { DataHolders::destroyAll(); }

    // Writes a resource file (folders made as needed).
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path root_;
    std::string previousRoot_;
};
