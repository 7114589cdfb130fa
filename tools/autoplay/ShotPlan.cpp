/*
 * Turns the current board into a list of shots and plays a chosen one through the driver's taps.
 * forBoard reads the launcher and grid from LevelProbe, collects aim angles without near-doubles
 * and makes a plan of each. fire plays one plan, waitForLanding then steps the game until the shot
 * is over, and waitUntilReady tells when the next may follow. No state is kept here between calls,
 * so plans fit only the board they were made from.
 */
#include "ShotPlan.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/VorodApi.h"
#include "GameDriver.h"
#include "LevelProbe.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLowestAimDegrees = CandidateAims::kLowestAimDegrees;
constexpr float kAimReach = 300.f;
// Where a shot's centre turns at the side walls of the 720-wide board.
constexpr float kLeftTurn = 30.f;
constexpr float kRightTurn = 690.f;
// Two aims closer than this are one.
constexpr float kSameAimDegrees = 0.4f;

// Degrees above the horizontal: 0 points right, 90 straight up. A target below the launcher gives
// a negative angle, which inFan refuses.
float degreesTowards(const engine::Vec2& from, const engine::Vec2& to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180.f / kPi;
}

bool inFan(float degrees) { return degrees >= kLowestAimDegrees && degrees <= 180.f - kLowestAimDegrees; }

void addAim(std::vector<float>& angles, float degrees) {
    if (!inFan(degrees)) return;
    for (float known : angles) {
        if (std::fabs(known - degrees) < kSameAimDegrees) return;
    }
    angles.push_back(degrees);
}

// Straight at the bubble and off either wall onto it.
void aimsAtTargets(const engine::Vec2& from, const std::vector<engine::Vec2>& targets, std::vector<float>& angles) {
    for (const engine::Vec2& target : targets) {
        addAim(angles, degreesTowards(from, target));
        // A bounce is aimed at the target's mirror image behind the wall. For a target at x 200
        // the images lie at 60 - 200 = -140 and 1380 - 200 = 1180, at the same height.
        addAim(angles, degreesTowards(from, engine::Vec2(2.f * kLeftTurn - target.x, target.y)));
        addAim(angles, degreesTowards(from, engine::Vec2(2.f * kRightTurn - target.x, target.y)));
    }
}

std::vector<engine::Vec2> targetsFor(const std::vector<LevelProbe::GridBubble>& grid, const std::string& key,
                                     int limit) {
    std::vector<LevelProbe::GridBubble> chosen;
    for (const LevelProbe::GridBubble& bubble : grid) {
        // Specials are worth a hit whatever the shot's colour.
        const bool special = bubble.kind != 0 && bubble.kind != 3 && bubble.kind != 5;
        if (bubble.key == key || special) chosen.push_back(bubble);
    }
    // The lowest are the ones a shot can reach.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const LevelProbe::GridBubble& a, const LevelProbe::GridBubble& b) { return a.point.y < b.point.y; });
    std::vector<engine::Vec2> points;
    for (const LevelProbe::GridBubble& bubble : chosen) {
        // The limit covers bubbles of the key and specials together, lowest first.
        if (static_cast<int>(points.size()) >= limit) break;
        points.push_back(bubble.point);
    }
    return points;
}

} // namespace

bool ShotPlayer::fire(GameDriver& driver, const ShotPlan& plan) {
    if (plan.swap) {
        // The launcher ignores a tap while it keeps a moved bubble still; the
        // shot would then go out unswapped.
        for (int i = 0; i < kSwapWaitFrames && !LevelProbe::launcherTakesSwap(); ++i) driver.step();
        // The loop also ends when its frames run out, so the launcher is asked again.
        if (!LevelProbe::launcherTakesSwap()) return false;
        const std::string shooter = LevelProbe::shooterKey();
        const std::string next = LevelProbe::nextKey();
        const engine::Vec2 launcher = LevelProbe::launcherPoint();
        driver.tap(ScriptRecorder::tenth(launcher.x), ScriptRecorder::tenth(launcher.y), kTapFrames);
        if (!waitUntilReady(driver, kSwapWaitFrames)) return false;
        // The swap counts only when the two keys have changed places.
        if (LevelProbe::shooterKey() != next || LevelProbe::nextKey() != shooter) return false;
    }
    driver.tap(plan.x, plan.y, kTapFrames);
    return true;
}

void ShotPlayer::waitForLanding(GameDriver& driver) {
    for (int i = 0; i < kLandingWaitFrames && LevelProbe::shotInFlight(); ++i) driver.step();
    // The rules pass of the landing frame has run; one more for what it started.
    driver.step();
}

bool ShotPlayer::waitUntilReady(GameDriver& driver, int maxFrames) {
    // Counts ready frames in a row; one unready frame starts it again from 0. With kSettledFrames
    // at 8, success takes at least seven steps, and a maxFrames below 8 can't succeed.
    int still = 0;
    for (int i = 0; i < maxFrames; ++i) {
        if (LevelProbe::decided()) return false;
        still = LevelProbe::readyToShoot() ? still + 1 : 0;
        if (still >= kSettledFrames) return true;
        driver.step();
    }
    return false;
}

ShotPlan CandidateAims::aimAt(const engine::Vec2& from, float degrees, bool swap) {
    // At 90 degrees the point lies 300 straight above `from`; at 16 it is about 288 across and 83
    // up.
    const float radians = degrees * kPi / 180.f;
    return {swap, ScriptRecorder::tenth(from.x + std::cos(radians) * kAimReach),
            ScriptRecorder::tenth(from.y + std::sin(radians) * kAimReach)};
}

std::vector<ShotPlan> CandidateAims::forBoard(float sweepStep, int targetsPerColour, bool withSwap) {
    const engine::Vec2 from = LevelProbe::shooterPoint();
    const std::vector<LevelProbe::GridBubble> grid = LevelProbe::gridBubbles();
    std::vector<ShotPlan> plans;
    auto addFor = [&](const std::string& key, bool swap, float step) {
        std::vector<float> angles;
        aimsAtTargets(from, targetsFor(grid, key, targetsPerColour), angles);
        // The step must be above zero or the loop never ends. A step of 8 gives 16, 24 and so on
        // up to 160.
        for (float degrees = kLowestAimDegrees; degrees <= 180.f - kLowestAimDegrees + 0.01f; degrees += step) {
            addAim(angles, degrees);
        }
        for (float degrees : angles) plans.push_back(aimAt(from, degrees, swap));
    };
    const std::string shooter = LevelProbe::shooterKey();
    addFor(shooter, false, sweepStep);
    const std::string next = LevelProbe::nextKey();
    // Equal keys would only repeat the plans above, and fire could not tell such a swap had
    // happened. The doubled step keeps the swapped sweep to about half the aims.
    if (withSwap && !next.empty() && next != shooter) addFor(next, true, sweepStep * 2.f);
    return plans;
}
