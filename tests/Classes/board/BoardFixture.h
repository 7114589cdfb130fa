#pragma once
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"

// A board on a 720 x 1280 screen in a world made as the level scene makes
// it. The board owns the world; it goes when the pool drains.
class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(engine::Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FixedWidth);
        engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
        world = new b2World(b2Vec2(0.f, -15.f));
        world->SetContinuousPhysics(true);
        LevelPapasData::getInstance()->InitLveleData(1);
        board = VorodMapLayer::create(1, *LevelPapasData::getInstance(), nullptr, world);
        ASSERT_NE(board, nullptr);
        board->retain();
    }

    void TearDown() override {
        if (board) board->release();
        board = nullptr;
        engine::Director::getInstance().reset();
    }

    b2World* world = nullptr;
    VorodMapLayer* board = nullptr;
};
