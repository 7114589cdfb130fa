#pragma once
#include <algorithm>
#include <vector>

#include "Classes/play/LevelSceneFixture.h"
#include "board/MoveLayer.h"
#include "content/UiConfig.h"

// Level 3 of the shipped game with its tutorial page left out, played until
// its launcher is dealt and still, so that the next finger or key aims or
// fires.
class ReadyLevelFixture : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        hud = openHudOf(3);
        ASSERT_NE(hud, nullptr);
        // Before the board is ready, when the tutorial would open.
        std::vector<GUIDPARAM>& guides = UiConfig::getInstance()->guidParams;
        guides.erase(std::remove_if(guides.begin(), guides.end(), [](const GUIDPARAM& g) { return g.level == 3; }),
                     guides.end());
        ASSERT_TRUE(runUntilReady(hud, 30.f));
        board = hud->getMapLayer();
        ASSERT_TRUE(waitForLauncher());
    }

    // Runs until the launcher is idle with a shooter, then a little more so
    // the board settles; false when it never is.
    bool waitForLauncher() {
        const bool idle = runFramesUntil(
            [this] {
                return board->getIsReadyForPlay() && !board->getLauncher().getIsShooterBusy() &&
                       !board->getScroller()->getIsMoving() && board->getLauncher().getShooterBubble() != nullptr;
            },
            1200);
        runFrames(40);
        return idle;
    }

    DizurevevLayer* hud = nullptr;
    VorodMapLayer* board = nullptr;
};
