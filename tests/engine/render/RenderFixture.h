/*
 * Lets tests draw a node tree without a window and read back single pixels. SetUp prepares the
 * director and the target, drawFrame puts a node into a scene and runs one main loop step into
 * that target, and probe reads the result in design coordinates. Warnings logged on the way are
 * collected for counting. The director, texture cache and log sink are shared by the process, so
 * TearDown clears them for the next test.
 */
#pragma once
// Shared set-up for the drawing tests: a private resource folder for
// pictures made at run time, a log catcher, and a small offscreen target
// (360 x 640 pixels showing the 720 x 1280 design area at half scale).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/TempFolder.h"

namespace rendertest {

using namespace engine;

// Exactly half the design size in both directions, so the whole design area fits without borders.
// The factor 0.5 in probe depends on this and must change with it.
constexpr int kOutputWidth = 360;
constexpr int kOutputHeight = 640;

// Filled rectangle in picture pixels (origin top left).
struct Fill {
    int x, y, w, h;
    Color4B color;
};

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setResourceRoot(root_.string());
        Log::resetOnceMemory();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) warnings_.push_back(text);
        });
        Director& director = Director::getInstance();
        // Drops any scene left from an earlier test, so the first drawFrame starts with none
        // running.
        director.reset();
        director.setFrameSize(Size(kOutputWidth, kOutputHeight));
        director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
        target_ = OffscreenBackend::create(kOutputWidth, kOutputHeight);
        // A fatal failure here makes the test framework skip the test body, so drawFrame never
        // runs with a null target; TearDown is still called.
        ASSERT_TRUE(target_);
    }

    void TearDown() override {
        Director& director = Director::getInstance();
        // The director is given a plain pointer to the target, so it has to let go before the
        // target is destroyed below.
        director.setRenderer(nullptr);
        director.reset();
        target_.reset();
        // Tests reuse picture names such as "digits.png"; a cached texture would otherwise hide
        // the next test's file.
        TextureCache::getInstance().removeAllTextures();
        Log::setSink(nullptr);
    }

    // Writes a PNG of the given fills over transparent black under the
    // resource root; returns its resource path.
    std::string writePicture(const std::string& name, int w, int h, const std::vector<Fill>& fills) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(surface, nullptr);
        // The EXPECT above records a failure but does not stop, so this return keeps the null
        // surface from being used.
        if (!surface) return name;
        for (const Fill& f : fills) {
            const SDL_Rect r{f.x, f.y, f.w, f.h};
            // SDL_FillRect writes the colour and its alpha directly without blending, so a later
            // fill replaces an earlier one where they overlap.
            SDL_FillRect(surface, &r, SDL_MapRGBA(surface->format, f.color.r, f.color.g, f.color.b, f.color.a));
        }
        EXPECT_EQ(IMG_SavePNG(surface, (root_ / name).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return name;
    }

    // Shows root as the running scene for one frame.
    void drawFrame(Node* root) {
        Director& director = Director::getInstance();
        Scene* scene = Scene::create();
        scene->addChild(root);
        // A test may draw several frames. The first starts the director with a scene, and later
        // ones replace the scene that is running.
        if (director.getRunningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        director.setRenderer(target_.get());
        // A step of zero length draws the frame without moving time forward.
        director.mainLoop(0.f);
    }

    // The drawn pixel at a design point.
    Color4B probe(float designX, float designY) const {
        // Design y grows upwards while pixel rows count from the top, hence the flip: (120, 120)
        // reads column 60, row (1280 - 120) * 0.5 = 580.
        return target_->pixelAt(static_cast<int>(designX * 0.5f), static_cast<int>((1280.f - designY) * 0.5f));
    }

    int warningsMentioning(const std::string& text) const {
        int n = 0;
        for (const std::string& line : warnings_) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    TempFolder folder_{"render"};
    // Initialised from folder_, so it must stay declared after it; members are built in the order
    // of declaration.
    const std::filesystem::path& root_ = folder_.path();
    std::unique_ptr<OffscreenBackend> target_;
    std::vector<std::string> warnings_;
};

// Compares each channel, alpha included, as int so that the difference cannot wrap around. The
// tolerance is inclusive: with 3, a value of 252 matches 255 and 251 does not. A failure prints
// both colours.
inline ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected, int tolerance = 3) {
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << ","
                                             << int(actual.b) << "," << int(actual.a) << ") expected ("
                                             << int(expected.r) << "," << int(expected.g) << ","
                                             << int(expected.b) << "," << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

// Opaque black is what probes expect where nothing was drawn, so such checks also demand an alpha
// close to 255.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

} // namespace rendertest
