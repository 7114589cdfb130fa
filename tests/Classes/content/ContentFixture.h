#pragma once
#include <string>

#include <gtest/gtest.h>

#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "content/MapGuankaData.h"
#include "content/NewBData.h"
#include "content/UiConfig.h"
#include "content/UpBubble.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "save/SoundControl.h"
#include "support/DropDataHolders.h"
#include "support/TempResourceRoot.h"

// A fresh resource folder for content files written by the test. The content
// singletons start empty and the settings store holds nothing, before and
// after each test.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isActive());
        engine::SettingsStore::getInstance().clearForTests();
        engine::Log::resetOnceMemory();
        dropDataHolders();
    }

    void TearDown() override {
        dropDataHolders();
        engine::SettingsStore::getInstance().clearForTests();
    }

    // Writes a resource file (folders made as needed).
    void write(const std::string& relative, const std::string& text) const { root_.writeFile(relative, text); }

    TempResourceRoot root_{"content"};
};
