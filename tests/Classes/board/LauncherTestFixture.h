#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/VorodMapLayer.h"
#include "MoveLayerFixture.h"
#include "content/NewBData.h"
#include "engine/animation/Armature.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"

// Level 1's board in a running scene (so actions and animations play),
// after its opening scroll, with its launcher dealt.
class LauncherTestFixture : public MoveLayerFixture {
protected:
    void SetUp() override {
        engine::Random::seed(7);
        openLevel(1);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runFramesUntil([&] { return board->getIsReadyForPlay(); }, 2000));
    }

    void TearDown() override {
        for (Bubbles* bubble : kept) bubble->release();
        kept.clear();
        MoveLayerFixture::TearDown();
    }

    // Until the launcher is idle and the board still, then a little longer.
    void settle() {
        ASSERT_TRUE(runFramesUntil([&] { return !board->getLauncher().getIsShooterBusy() && !scroller->getIsMoving(); }, 600));
        for (int i = 0; i < 40; ++i) frame();
    }

    // A board bubble on its springs; kept alive past its removal.
    Bubbles* putBubble(const std::string& key, int row, int col, int gemFlag = 0) {
        Bubbles* bubble = MoveLayerFixture::putBubble(key, row, col, gemFlag);
        if (!bubble) return nullptr;
        bubble->retain();
        kept.push_back(bubble);
        return bubble;
    }

    std::vector<Bubbles*> kept;
};
