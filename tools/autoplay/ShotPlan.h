#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

class GameDriver;

// One way to take the next shot: swap the two launcher bubbles first or not,
// then aim at a point (design units of the screen) and let go.
struct ShotPlan {
    bool swap = false;
    float x = 0.f;
    float y = 0.f;
};

// Plays a plan on the running game. The same plan on the same state always
// gives the same frames, so a plan tried on a copy of the game and then
// played on the game itself gives the same shot.
class ShotPlayer {
public:
    static constexpr int kTapFrames = 2;
    // Longest wait for a swap to end or a shot to land, in frames.
    static constexpr int kSwapWaitFrames = 90;
    static constexpr int kLandingWaitFrames = 240;
    // Frames the board must stay still before the next shot is taken.
    static constexpr int kSettledFrames = 8;

    // False when the swap was not taken or did not settle (the shot was
    // then not taken either).
    static bool fire(GameDriver& driver, const ShotPlan& plan);
    // Steps until the fired shot is fixed or gone, and the rules have run.
    static void waitForLanding(GameDriver& driver);
    // Steps until the launcher is ready again or the level has decided.
    static bool waitUntilReady(GameDriver& driver, int maxFrames);
};

// The aims worth trying for the next shot, from where the bubbles are.
class CandidateAims {
public:
    // The launcher fires only inside this fan (|cos| below 0.97, pointing up).
    static constexpr float kLowestAimDegrees = 16.f;

    // The plan that aims from `from` at `degrees` above the horizontal.
    static ShotPlan aimAt(const engine::Vec2& from, float degrees, bool swap);
    // `sweepStep` degrees between the plain aims across the whole fan.
    static std::vector<ShotPlan> forBoard(float sweepStep, int targetsPerColour, bool withSwap);
};
