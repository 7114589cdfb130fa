/*
 * Puts the engine's shared objects into a known state before each test and clears them again
 * afterwards. A test first registers a file, then adds an armature by name, then plays a movement
 * and steps the director. While it steps, the animation's callbacks write into events_ and the log
 * sink writes into logLines_, and the tests compare those two lists.
 */
#pragma once
// Shared set-up for the armature tests: a private resource folder holding
// the armature files and pictures written by each test, a running scene
// stepped at a fixed 1/60 s, a log catcher and an event recorder.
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

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/animation/Bone.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "support/TempResourceRoot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace armaturetest {

using namespace engine;

// An armature without pictures whose movements the timing tests play. At
// 30 fps and 1/60 s per update, frame f is reached by update 2f.
inline const char* kClockFile = R"({
  "format": "vorod-armature", "version": 1,
  "armatures": [ { "name": "clock", "bones": [ { "name": "hand" } ] } ],
  "movements": [
    { "armature": "clock", "name": "once", "frames": 30,
      "bones": { "hand": [ { "frame": 0 }, { "frame": 30, "x": 60 } ] },
      "events": [ { "frame": 30, "bone": "hand", "name": "end" },
                  { "frame": 12, "bone": "hand", "name": "hit" } ] },
    { "armature": "clock", "name": "loop", "frames": 10, "loop": true,
      "events": [ { "frame": 0, "bone": "hand", "name": "tick" },
                  { "frame": 5, "bone": "hand", "name": "half" } ] },
    { "armature": "clock", "name": "blend", "frames": 10, "durationTo": 10,
      "bones": { "hand": [ { "frame": 0, "x": 100 } ] } }
  ]
})";

// An armature with pictures (body.png 40 x 20, arm.png 10 x 10): a scaled
// root bone with a child bone, and a root bone without displays.
inline const char* kHeroFile = R"({
  "format": "vorod-armature", "version": 1,
  "armatures": [ { "name": "hero", "bones": [
    { "name": "body", "x": 10, "y": 20, "scaleX": 2, "z": 1,
      "displays": [ { "type": "image", "path": "hero/body.png" }, { "type": "empty" } ] },
    { "name": "arm", "parent": "body", "x": 5,
      "displays": [ { "type": "image", "path": "hero/arm.png", "anchor": [0, 0] } ] },
    { "name": "shadow", "z": -1 }
  ] } ],
  "movements": [
    { "armature": "hero", "name": "slide", "frames": 30,
      "bones": { "body": [ { "frame": 0 },
                           { "frame": 20, "x": 40, "scaleY": 3, "rotation": 60, "opacity": 55 },
                           { "frame": 30 } ] } },
    { "armature": "hero", "name": "step", "frames": 10,
      "bones": { "body": [ { "frame": 0, "tween": false }, { "frame": 10, "x": 50 } ] } },
    { "armature": "hero", "name": "swap", "frames": 20,
      "bones": { "body": [ { "frame": 0, "displayIndex": 0 }, { "frame": 6, "displayIndex": 1 } ] } }
  ]
})";

// Base of the armature suites. It changes program-wide state such as the log sink, the director
// and the data manager, so only one fixture may be active at a time.
class ArmatureFixture : public ::testing::Test {
protected:
    // Fixed so that results do not depend on real time: two updates make exactly one frame of a 30
    // fps movement.
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        resources_ = std::make_unique<TempResourceRoot>("armature");
        // A failed ASSERT in SetUp keeps the test body from running, so nothing is written without
        // a resource folder.
        ASSERT_TRUE(resources_->isActive());
        root_ = resources_->path();
        // Drops armatures and remembered paths of earlier tests. The suites reuse the same paths,
        // and a path that is still known is not read again.
        ArmatureDataManager::getInstance().removeAll();
        // Messages that are logged once would otherwise stay silent if an earlier test had already
        // caused them, and counts would depend on test order.
        Log::resetOnceMemory();
        // Lines below Warning are dropped, so an empty logLines_ means no warnings and no errors.
        // The sink holds this fixture's address and has to be removed before the fixture goes
        // away.
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) logLines_.push_back(text);
        });
        Director& director = Director::getInstance();
        director.reset();
        scene_ = Scene::create();
        director.runWithScene(scene_);
        // Runs the director once with the new scene before the test body begins. Zero seconds
        // pass, so no animation time is used up.
        director.mainLoop(0.f);
    }

    // Takes things down from user to resource: the director's scene first, then the definitions
    // and textures its nodes use, and the folder last. The sink stays until the others are
    // cleared, so messages sent meanwhile still have a live fixture to go to.
    void TearDown() override {
        Director::getInstance().reset();
        ArmatureDataManager::getInstance().removeAll();
        TextureCache::getInstance().removeAllTextures();
        Log::setSink(nullptr);
        resources_.reset();
    }

    void writeFile(const std::string& relativePath, const std::string& text) { resources_->writeFile(relativePath, text); }

    // Creates an opaque red PNG of the given size under the resource folder. The tests care about
    // its presence and size, not about its content.
    void writePicture(const std::string& relativePath, int w, int h) {
        const std::filesystem::path path = root_ / relativePath;
        // Saving the PNG does not create folders, so "hero/" has to exist first.
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        // EXPECT instead of ASSERT, because ASSERT would return at once and skip freeing the
        // surface.
        EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    // Writes and registers an armature file.
    void load(const std::string& relativePath, const std::string& text) {
        writeFile(relativePath, text);
        // On failure this leaves only the helper; the test itself goes on, and its later checks
        // fail as well.
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(relativePath));
    }

    void loadClock() { load("tx_effect/clock/clock.ExportJson", kClockFile); }
    // The pictures are written before the file that names them, so they are there as soon as
    // anything asks for them.
    void loadHero() {
        writePicture("hero/body.png", 40, 20);
        writePicture("hero/arm.png", 10, 10);
        load("tx_effect/hero/hero.ExportJson", kHeroFile);
    }

    // An armature in the running scene whose events are recorded.
    Armature* addArmature(const std::string& name) {
        Armature* armature = Armature::create(name);
        // The scene holds the armature from here on, and the returned pointer does not keep it
        // alive. Removing the node from the scene can therefore free it, unless the test has
        // retained it.
        scene_->addChild(armature);
        record(armature);
        return armature;
    }

    // Events as "<update>:<what>", updates counted from the last play().
    void record(Armature* armature) {
        // Both handlers capture the fixture and append to the one list, so movement and frame
        // events stay in the order they were sent. A test that sets its own handler replaces the
        // recorder for that kind of event.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                // Whatever is neither Start nor Complete is written as LoopComplete.
                const char* what = type == MovementEventType::Start      ? "Start"
                                   : type == MovementEventType::Complete ? "Complete"
                                                                         : "LoopComplete";
                events_.push_back(std::to_string(update_) + ":" + what + ":" + id);
            });
        armature->getAnimation()->setFrameEventCallFunc([this](Bone* bone, const std::string& name, int origin,
                                                               int current) {
            // Builds strings such as "24:hand.hit@12/12": update, bone, event name, then the two
            // frame numbers the callback was given.
            events_.push_back(std::to_string(update_) + ":" + bone->getName() + "." + name + "@" +
                              std::to_string(origin) + "/" + std::to_string(current));
        });
    }

    // With the defaults the movement's own values from the file apply; a loop argument of 0 makes
    // even a looping movement end after one pass.
    void play(Armature* armature, const std::string& movement, int durationTo = -1, int tweenDuration = -1,
              int loop = -1, int tweenEasing = ArmatureAnimation::kMovementEasing) {
        armature->getAnimation()->play(movement, durationTo, tweenDuration, loop, tweenEasing);
        // Reset after the call, so the next step is update 1. Anything sent from inside play
        // itself would still carry the old count.
        update_ = 0;
    }

    void step(int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            // Raised before the director runs, so events sent during the first pass are labelled
            // 1, not 0.
            ++update_;
            Director::getInstance().mainLoop(kDt);
        }
    }

    // Counts lines, not occurrences: a line holding the text twice adds one. Only lines since the
    // last clear are seen.
    int logged(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines_) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    // Held by pointer so that TearDown can choose when the folder goes, after all that may use its
    // files.
    std::unique_ptr<TempResourceRoot> resources_;
    // SDL writes straight to disk, so pictures need this full path, while armature files are named
    // relative to it.
    std::filesystem::path root_;
    // Not owned here; the director has it from SetUp until the reset in TearDown.
    Scene* scene_ = nullptr;
    std::vector<std::string> logLines_;
    std::vector<std::string> events_;
    // Updates since the last play through the fixture, used as the label of each recorded event.
    int update_ = 0;
};

} // namespace armaturetest
