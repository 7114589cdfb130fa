/*
 * Drives one level from its current state to a result or the frame limit and sums it up in a
 * report. Each turn of the loop either taps a tutorial page away, steps one frame while the board
 * settles, or chooses and fires one shot. The two kinds of player share this loop and differ only
 * in how the plan is chosen: by rating candidates in trials, or by HumanAim. All knowledge of the
 * game comes through LevelProbe, and time passes only through the driver.
 */
#include "AutoPlayer.h"

#include <chrono>
#include <cstdio>

#include "GameDriver.h"
#include "LevelProbe.h"

namespace {

constexpr int kTutorialPageFrames = 18;

const char* resultName(LevelOutcome::Result result) {
    switch (result) {
    case LevelOutcome::Result::Won: return "won";
    case LevelOutcome::Result::Lost: return "lost";
    case LevelOutcome::Result::LossOfferDue: return "out_of_shots";
    default: return "undecided";
    }
}

} // namespace

// The strings go in unescaped, which suits the fixed words that play() stores in player and
// result.
std::string AutoPlayer::Report::toJson() const {
    char line[500];
    std::snprintf(line, sizeof line,
                  "{\"level\": %d, \"seed\": %u, \"player\": \"%s\", \"result\": \"%s\", \"goalReached\": %s, "
                  "\"stars\": %d, \"score\": %d, \"shotsLeft\": %d, \"shotsTaken\": %d, "
                  "\"frames\": %d, \"trials\": %d, \"seconds\": %.1f}",
                  level, seed, player.c_str(), result.c_str(), goalReached ? "true" : "false", stars, score,
                  shotsLeft, shotsTaken, frames, trials, seconds);
    return line;
}

std::uint32_t AutoPlayer::humanSeed(unsigned int seed, int level) {
    // Unsigned arithmetic, so a large seed wraps in a defined way. Seed 2 at level 5 gives 2000006
    // + 5 = 2000011.
    return static_cast<std::uint32_t>(seed) * 1000003u + static_cast<std::uint32_t>(level);
}

bool AutoPlayer::bestByTrials(GameDriver& driver, ShotPlan& plan, int& trials) const {
    const std::vector<ShotPlan> plans =
        CandidateAims::forBoard(settings_.sweepStep, settings_.targetsPerColour, settings_.trySwap);
    if (plans.empty()) return false;
    const std::vector<double> values = trials_.rate(driver, plans);
    trials += static_cast<int>(plans.size());
    size_t best = 0;
    for (size_t i = 1; i < values.size(); ++i) {
        // values[i] belongs to plans[i]. The strict comparison keeps the earliest of equal
        // ratings, so the order of the candidates settles ties.
        if (values[i] > values[best]) best = i;
    }
    plan = plans[best];
    return true;
}

AutoPlayer::Report AutoPlayer::play(GameDriver& driver, int level, unsigned int seed) const {
    const auto began = std::chrono::steady_clock::now();
    Report report;
    report.level = level;
    report.seed = seed;
    report.player = settings_.human ? "human" : "bot";
    HumanAim human(settings_.humanAim, humanSeed(seed, level));
    const int firstFrame = driver.frame();
    int still = 0;
    bool goalSeen = false;
    // The limit counts from the frame at which play() began and is checked only between turns, so
    // a tutorial page or a shot may run past it.
    while (!LevelProbe::decided() && driver.frame() - firstFrame < settings_.maxFrames) {
        const LevelProbe::Snapshot now = LevelProbe::snapshot();
        if (now.goalReached && !goalSeen) {
            goalSeen = true;
            // Taken the first time the goal is seen reached, as later snapshots may show fewer
            // shots.
            report.shotsLeft = now.shotsLeft;
        }
        if (LevelProbe::tutorialWaitsForTap()) {
            const engine::Vec2 skip = LevelProbe::tutorialSkipPoint();
            driver.tap(skip.x, skip.y, 2);
            // The next page comes in before another tap counts.
            for (int i = 0; i < kTutorialPageFrames; ++i) driver.step();
            still = 0;
            continue;
        }
        // Counts ready frames in a row; a single unready frame starts the count again, so a brief
        // pause between two movements does not pass for a settled board.
        still = LevelProbe::readyToShoot() ? still + 1 : 0;
        if (still < ShotPlayer::kSettledFrames) {
            driver.step();
            continue;
        }
        still = 0;
        ShotPlan plan;
        const bool aimed = settings_.human ? human.choose(plan) : bestByTrials(driver, plan, report.trials);
        // The fallback aims 300 units straight above the shooter without a swap. Its own result is
        // not looked at, and shotsTaken rises either way.
        if (!aimed || !ShotPlayer::fire(driver, plan)) {
            // Nothing to aim at: a straight shot keeps the game going.
            ShotPlayer::fire(driver, {false, ScriptRecorder::tenth(LevelProbe::shooterPoint().x),
                                      ScriptRecorder::tenth(LevelProbe::shooterPoint().y + 300.f)});
        }
        ++report.shotsTaken;
    }
    const LevelProbe::Snapshot end = LevelProbe::snapshot();
    const DizurevevLayer* layer = LevelProbe::level();
    report.result = resultName(end.result);
    // A loss also implies the goal, since it means the goal was met below the first star; running
    // out of shots does not.
    report.goalReached = goalSeen || end.goalReached || end.result == LevelOutcome::Result::Won ||
                         end.result == LevelOutcome::Result::Lost;
    if (!goalSeen && report.goalReached) report.shotsLeft = end.shotsLeft;
    report.stars = layer ? end.stars : 0;
    if (end.result != LevelOutcome::Result::Won) report.stars = 0;
    report.score = end.score;
    report.frames = driver.frame();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return report;
}
