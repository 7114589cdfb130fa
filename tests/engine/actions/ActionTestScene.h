#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

// Degrees between two orientations, ignoring whole turns.
inline float orientationGap(float a, float b) {
    const float gap = std::fmod(std::fmod(a - b, 360.f) + 360.f, 360.f);
    return std::min(gap, 360.f - gap);
}

// A running scene stepped at a fixed 1/60 s. Frames are counted from 1; an
// action run before frame k has its first step (time 0) in frame k, so a
// duration d ends in frame k + 60 d.
class ActionTestScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        Director& director = Director::getInstance();
        director.reset();
        scene = Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0.f);
        frame = 0;
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) logLines.push_back(text);
        });
    }

    void TearDown() override {
        Log::setSink(nullptr);
        Director::getInstance().reset();
    }

    // A node in the running scene.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            Director::getInstance().mainLoop(kDt);
        }
    }

    // Runs up to and including frame `last`.
    void runUntilFrame(int last) { runFrames(last - frame); }

    bool logged(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    Scene* scene = nullptr;
    int frame = 0;
    std::vector<std::string> logLines;
};

} // namespace engine::testing
