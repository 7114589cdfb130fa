/*
 * SetUp puts the process-wide engine objects into a known state and TearDown empties them again,
 * so tests in one process do not see each other's files, textures, actions or log lines. Files
 * written through the helpers land in the temporary root, from which the engine loads them. Time
 * moves only when a test calls step, directly or through touch and tap. A derived fixture that
 * overrides SetUp calls this one first.
 */
#pragma once
// Shared set-up for the widget and layout tests: a private resource root for
// layout files and pictures written at run time, a running scene, touch
// shortcuts and a catcher for warnings.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "support/TempResourceRoot.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutActionManager.h"
#include "engine/ui/LayoutReader.h"

namespace uitest {

using namespace engine;

// One step is a 60th of a second, so it moves a 60 fps action by one frame.
constexpr float kDt = 1.f / 60.f;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resources_ = std::make_unique<TempResourceRoot>("ui");
        ASSERT_TRUE(resources_->isActive());
        root_ = resources_->path();
        // Forgets which log-once messages were already given, so a test gets its warning even if
        // an earlier one caused the same.
        Log::resetOnceMemory();
        // The sink holds this fixture's address, so TearDown has to take it out before the fixture
        // is destroyed.
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) warnings_.push_back(text);
        });
        Director& director = Director::getInstance();
        director.reset();
        // Frame and design size are equal, so touch points can be given directly in scene units.
        director.setFrameSize(Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
        scene_ = Scene::create();
        director.runWithScene(scene_);
        step();
    }

    void TearDown() override {
        // Callbacks still waiting may point into the test, so they are dropped before anything
        // else.
        LayoutActionManager::getInstance().releaseActions();
        LayoutReader::getInstance().purge();
        Director::getInstance().reset();
        TextureCache::getInstance().removeAllTextures();
        Log::setSink(nullptr);
        resources_.reset();
    }

    void writeFile(const std::string& relativePath, const std::string& text) { resources_->writeFile(relativePath, text); }

    // A PNG of one colour; returns its resource path.
    std::string writePicture(const std::string& name, int w, int h, Color4B color = {255, 255, 255, 255}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(surface, nullptr);
        if (!surface) return name;
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        EXPECT_EQ(IMG_SavePNG(surface, (root_ / name).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return name;
    }

    // Labels need the default font under the resource root.
    void installDefaultFont() {
        // copy_file does not create missing directories.
        std::filesystem::create_directories(root_ / "fonts");
        std::filesystem::copy_file(std::filesystem::path(VOROD_SOURCE_DIR) / "Resources" / FontCache::kDefaultFont,
                                   root_ / FontCache::kDefaultFont);
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(kDt);
    }
    static void touch(TouchPhase phase, Vec2 at) {
        // The touch is only queued here; the step that follows delivers it.
        Director::getInstance().queueTouch(phase, 0, at);
        step();
    }
    static void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    int warningsMentioning(const std::string& text) const {
        int n = 0;
        // Counts lines, not occurrences: a line that has the text twice adds one.
        for (const std::string& line : warnings_) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::unique_ptr<TempResourceRoot> resources_;
    std::filesystem::path root_;
    std::vector<std::string> warnings_;
    Scene* scene_ = nullptr;
};

} // namespace uitest
