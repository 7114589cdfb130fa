#pragma once
#include <functional>

// What the launcher asks of the level that hosts the board: shots, goal and
// the swap sound. The level layer fills these in; unset ones answer as an
// endless level would, so the board also plays on its own.
struct LauncherHooks {
    std::function<bool()> isGameWin;
    std::function<void(int)> reduceBubble;
    std::function<int()> getLaveBubbleNum;
    // Shots left and goal not yet reached: a swap is allowed.
    std::function<bool()> canExchange;
    std::function<void()> musicSwitchBubble;
    // The last shot was fired.
    std::function<void()> checkGameOver;
};
