/*
 * Builds a real board for a level, puts it in a running scene and steps it frame by frame, so that
 * tests can watch scrolling, bodies and bubbles without a level layer. openLevel must come first,
 * as it fills the world, board and scroller that the other helpers use. Tests then add or remove
 * bubbles and call frame or runFramesUntil to let the board react.
 */
#pragma once
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/MoveLayerUtility.h"
#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "engine/animation/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "rules/RemoveLogic.h"
#include "support/SimulatedFrames.h"

// A board of a shipped level inside a running scene, so that the
// scroller's delayed steps run, on a screen of the given size.
class MoveLayerFixture : public ::testing::Test {
protected:
    void TearDown() override {
        // openLevel took this reference; it is null if the board was never created or a test has
        // already released it.
        if (board) board->release();
        board = nullptr;
        engine::Director::getInstance().reset();
    }

    void openLevel(int level, float width = 720.f, float height = 1280.f) {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(engine::Size(width, height));
        // With a fixed width of 720 the visible height follows the screen shape: 1080 x 2340 gives
        // 720 x 1560.
        director.setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FixedWidth);
        engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
        NewBData::SharedBubbleDate()->initData();
        world = new b2World(b2Vec2(0.f, -15.f));
        world->SetContinuousPhysics(true);
        LevelPapasData::getInstance()->InitLveleData(level);
        board = VorodMapLayer::create(level, *LevelPapasData::getInstance(), nullptr, world);
        ASSERT_NE(board, nullptr);
        board->retain();
        board->initLevelObjects([](VorodMapLayer* owner) { return RemoveLogic::create(owner); });
        scroller = board->getScroller();
        ASSERT_NE(scroller, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board);
        director.runWithScene(scene);
        // Runs the loop once with no time passing, before the first frame a test counts.
        director.mainLoop(0.f);
    }

    // The board's frame (physics step, pictures, scroller, launcher), then
    // the engine's actions.
    void frame() {
        board->update(kFrame);
        runFrame();
    }

    // Frames of this board (see frame()) until done() holds.
    template <typename Done>
    bool runFramesUntil(Done done, int maxFrames) {
        // The leading :: is needed: this member hides the global helper of the same name.
        return ::runFramesUntil(done, maxFrames, [this] { frame(); });
    }

    int bubbleBodies() const {
        int count = 0;
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            // Bodies without a node are skipped; the tag alone decides which of the others count.
            const engine::Node* node = nodeOfBody(body);
            if (node && node->getTag() == 8888) ++count;
        }
        return count;
    }

    // Takes a bubble off the board as a pop would end it.
    void removeBubble(Bubbles* bubble) {
        // Detaching comes last, since it may drop the last reference and the cell is looked up
        // through the bubble.
        bubble->removeBody();
        board->clearCell(bubble->getRowIndex(), bubble->getColumnIndex());
        bubble->removeFromParent();
    }

    void clearBoard() {
        // Loops over a copy, because removeBubble changes the board's own set.
        const std::vector<Bubbles*> all = board->getBoardBubbles();
        for (Bubbles* bubble : all) removeBubble(bubble);
    }

    Bubbles* putBubble(const std::string& key, int row, int col, int gemFlag = 0) {
        BUBBLE_DATA data = NewBData::SharedBubbleDate()->GetBubbleDateByKey(key);
        data.gemFlag = gemFlag;
        data.gemColor = 1;
        Bubbles* bubble = Bubbles::create(data, board);
        // A refused cell ends here, before a body exists that would be left behind.
        if (!bubble || !board->placeBubble(row, col, bubble)) return nullptr;
        bubble->initBody(world, board->getAnchorBody(), RowCol(row, col), true, 2);
        board->getBubbleContainer()->addChild(bubble, 5000);
        // removeBubble later clears the cell by these indices.
        bubble->setRowColIndex(row, col);
        return bubble;
    }

    b2World* world = nullptr;
    VorodMapLayer* board = nullptr;
    MoveLayer* scroller = nullptr;
};
