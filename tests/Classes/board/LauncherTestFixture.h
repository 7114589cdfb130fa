#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/VorodMapLayer.h"
#include "content/NewBData.h"
#include "engine/animation/Armature.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"

// Level 1's board in a running scene (so actions and animations play),
// after its opening scroll, with its launcher dealt.
class LauncherTestFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        openBoard(1);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runUntil([&] { return board->getIsReadyForPlay(); }, 2000));
    }

    void openBoard(int level) {
        engine::Random::seed(7);
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(engine::Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FixedWidth);
        engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
        world = new b2World(b2Vec2(0.f, -15.f));
        world->SetContinuousPhysics(true);
        board = VorodMapLayer::create(level, nullptr, world);
        ASSERT_NE(board, nullptr);
        board->retain();
        board->initLevelObjects();
        scroller = board->getScroller();
        ASSERT_NE(scroller, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board);
        director.runWithScene(scene);
        director.mainLoop(0.f);
    }

    void TearDown() override {
        for (Bubbles* bubble : kept) bubble->release();
        if (board) board->release();
        board = nullptr;
        engine::Director::getInstance().reset();
    }

    void frame() {
        board->update(kDt);
        engine::Director::getInstance().mainLoop(kDt);
    }

    template <typename Condition>
    bool runUntil(Condition condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }

    // Until the launcher is idle and the board still, then a little longer.
    void settle() {
        ASSERT_TRUE(runUntil([&] { return !board->getIsShooterBusy() && !scroller->getIsMoving(); }, 600));
        for (int i = 0; i < 40; ++i) frame();
    }

    void clearBoard() {
        const std::vector<Bubbles*> all = board->getBoardBubbles();
        for (Bubbles* bubble : all) {
            bubble->removeBody();
            board->clearCell(bubble->getRowIndex(), bubble->getColumnIndex());
            bubble->removeFromParent();
        }
    }

    // A board bubble on its springs; kept alive past its removal.
    Bubbles* putBubble(const std::string& key, int row, int col, int gemFlag = 0) {
        BUBBLE_DATA data = NewBData::SharedBubbleDate()->GetBubbleDateByKey(key);
        data.gemFlag = gemFlag;
        data.gemColor = 1;
        Bubbles* bubble = Bubbles::create(data, board);
        if (!bubble || !board->placeBubble(row, col, bubble)) return nullptr;
        bubble->initBody(world, board->getAnchorBody(), RowCol(row, col), true, 2);
        board->getBubbleContainer()->addChild(bubble, 5000);
        bubble->setRowColIndex(row, col);
        bubble->retain();
        kept.push_back(bubble);
        return bubble;
    }

    b2World* world = nullptr;
    VorodMapLayer* board = nullptr;
    MoveLayer* scroller = nullptr;
    std::vector<Bubbles*> kept;
};
