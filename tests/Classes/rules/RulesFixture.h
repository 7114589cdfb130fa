#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Classes/play/LevelSceneFixture.h"
#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/VorodMapLayer.h"
#include "content/NewBData.h"
#include "engine/animation/Armature.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "rules/RemoveLogic.h"

// A shipped level running as the game runs it (scene, HUD, board, rules,
// real world, fixed dt), ready for play, with its bubbles taken away so a
// test can lay out the cells it needs.
class RulesFixture : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        engine::Random::seed(11);
        scene = openLevel(level());
        ASSERT_NE(scene, nullptr);
        hud = scene->getGameLayer();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(runUntilReady(hud, 20.f));
        board = hud->getMapLayer();
        rules = hud->getRemoveLogic();
        world = board->getWorld();
        ASSERT_NE(rules, nullptr);
        clearBoard();
        settle();
    }

    // Until the launcher is idle and the board does not scroll.
    void settle() {
        for (int i = 0; i < 600; ++i) {
            if (!board->getLauncher().getIsShooterBusy() && !board->getScroller()->getIsMoving()) break;
            runFrames(1);
        }
        runFrames(30);
    }

    void TearDown() override {
        for (Bubbles* bubble : kept) bubble->release();
        kept.clear();
        LevelSceneFixture::TearDown();
    }

    virtual int level() const { return 1; }

    // Every bubble off the board at once, without score or rules.
    void clearBoard() {
        const std::vector<Bubbles*> all = board->getBoardBubbles();
        for (Bubbles* bubble : all) {
            board->clearCell(bubble->getRowIndex(), bubble->getColumnIndex());
            bubble->removeBubble2();
        }
    }

    // A board bubble of a catalogue key on its springs, kept alive past its
    // removal so a test can look at it afterwards.
    Bubbles* put(const std::string& key, int row, int col, int gemFlag = 0, int gemColor = 1) {
        BUBBLE_DATA data = NewBData::SharedBubbleDate()->GetBubbleDateByKey(key);
        data.gemFlag = gemFlag;
        data.gemColor = gemColor;
        return place(Bubbles::create(data, board), row, col);
    }

    // A bubble made by a test, put into its cell on springs and kept alive.
    Bubbles* place(Bubbles* bubble, int row, int col) {
        if (!bubble || !board->placeBubble(row, col, bubble)) {
            ADD_FAILURE() << "cannot put a bubble at " << row << ", " << col;
            return nullptr;
        }
        bubble->initBody(world, board->getAnchorBody(), RowCol(row, col), true, 2);
        board->getBubbleContainer()->addChild(bubble, 5000);
        bubble->setRowColIndex(row, col);
        bubble->retain();
        kept.push_back(bubble);
        return bubble;
    }

    // The screen point of a cell's centre.
    engine::Vec2 screenPointOf(int row, int col) const {
        return board->convertToWorldSpace(board->getPosByRowAndCol(row, col));
    }

    // Aims the shooter at a screen point and lets go; false when it did not fire.
    bool fireAt(const engine::Vec2& screenPoint) {
        Bubbles* shooter = board->getLauncher().getShooterBubble();
        if (!shooter) return false;
        shooter->retain();
        kept.push_back(shooter);
        engine::Touch touch(0, screenPoint);
        if (!board->onTouchBegan(&touch)) return false;
        board->onTouchEnded(&touch);
        return shooter->getIsShootBubble();
    }

    // Puts a shooter of the given key into slot 1 in place of the dealt one.
    Bubbles* loadShooter(const std::string& key) {
        if (Bubbles* old = board->getLauncher().getShooterBubble()) old->removeBubble2();
        Bubbles* shooter = Bubbles::create(NewBData::SharedBubbleDate()->GetBubbleDateByKey(key), board);
        if (!shooter) return nullptr;
        shooter->initBody(world, board->getSecondAnchorBody(), RowCol(-1, -1), false, 1);
        board->addChild(shooter, 5000);
        if (shooter->getArmature()) shooter->getArmature()->setPosition(board->getReadyPos(1));
        board->getLauncher().setShooterBubble(shooter);
        return shooter;
    }

    // The level's shot counter, as if the other shots had been used.
    void setShotsLeft(int shots) { hud->reduceBubble(hud->getLaveBubbleNum() - shots); }

    int score() const { return hud->getScore(); }

    DizurevevScene* scene = nullptr;
    DizurevevLayer* hud = nullptr;
    VorodMapLayer* board = nullptr;
    RemoveLogic* rules = nullptr;
    b2World* world = nullptr;
    std::vector<Bubbles*> kept;
};
