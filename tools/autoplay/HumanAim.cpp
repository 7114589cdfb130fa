/*
 * Chooses a shot from forecasts alone, without stepping the game. One sweep per launcher bubble
 * turns the fan of angles into targets, each with a rating and a window of angles. A random pick
 * among the well-rated ones then gives the middle of a window, which is shifted by a random error
 * and turned into a plan. The generator is the only state carried from shot to shot, so an extra
 * or missing draw changes every later shot of the game.
 */
#include "HumanAim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelProbe.h"
#include "ShotForecast.h"
#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Target {
    bool swap = false;
    RowCol landing{-1, -1};
    double rating = 0.0;
    float fromDegrees = 0.f;
    float toDegrees = 0.f;
};

double ratingOf(const ShotForecast::Outcome& outcome, int goalLeft) {
    // A shot that completes the goal outranks the rest: with 3 items left, taking 3 and removing 5
    // bubbles rates 1000005, while taking 2, removing 5 and touching 1 alike rates 2053.
    if (goalLeft > 0 && outcome.goalItems >= goalLeft) return 1e6 + outcome.removed;
    return 1000.0 * outcome.goalItems + 10.0 * outcome.removed + 3.0 * outcome.sameAround;
}

int colourOf(const Bubbles* bubble) {
    return bubble ? std::atoi(bubble->getData().colorNumber.c_str()) : 0;
}

} // namespace

HumanAim::HumanAim(const Settings& settings, std::uint32_t seed) : settings_(settings), random_(seed) {}

double HumanAim::uniform() {
    // (0, 1): never 0, so the logarithm below stays finite.
    return (static_cast<double>(random_()) + 0.5) / 4294967296.0;
}

double HumanAim::normal() {
    // Box and Muller's transform of two uniform draws.
    const double u = uniform();
    // Drawn in a statement of its own because C++ does not fix the order of two calls within one
    // expression.
    const double v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(kTwoPi * v);
}

bool HumanAim::choose(ShotPlan& plan) {
    const VorodMapLayer* board = LevelProbe::board();
    if (!board) return false;
    const Bubbles* shooter = board->getLauncher().getShooterBubble();
    const Bubbles* next = board->getLauncher().getNextBubble();
    if (!shooter) return false;
    const ShotForecast forecast = ShotForecast::ofRunningLevel();
    const engine::Vec2 from = LevelProbe::shooterPoint();

    std::vector<Target> targets;
    const auto sweep = [&](const Bubbles* bubble, bool swap) {
        // Points into targets, whose storage may move on push_back, so it is set anew after each
        // one. An invalid aim closes the window.
        Target* open = nullptr;
        // The 0.01 keeps the last angle in the sweep when the added float steps overshoot
        // slightly.
        for (float degrees = CandidateAims::kLowestAimDegrees; degrees <= 180.f - CandidateAims::kLowestAimDegrees + 0.01f;
             degrees += settings_.sweepStep) {
            const ShotForecast::Outcome outcome = forecast.forecast(degrees, bubble->getKey(), colourOf(bubble));
            if (!outcome.valid) {
                open = nullptr;
                continue;
            }
            // Neighbouring aims that land in the same cell are one target.
            if (open && open->landing == outcome.landing) {
                open->toDegrees = degrees;
                continue;
            }
            targets.push_back({swap, outcome.landing, ratingOf(outcome, forecast.goalItemsLeft()), degrees, degrees});
            open = &targets.back();
        }
    };
    sweep(shooter, false);
    // With equal keys a swap would only list the same targets twice.
    if (settings_.trySwap && next && next->getKey() != shooter->getKey()) sweep(next, true);
    if (targets.empty()) return false;

    double best = targets.front().rating;
    for (const Target& target : targets) best = std::max(best, target.rating);
    // A best of 200 at a share of 0.8 admits ratings from 160 up. With a share of at most 1 the
    // best itself always qualifies, so good is not empty.
    const double floor = best > 0.0 ? best * settings_.goodShare : best;
    std::vector<const Target*> good;
    for (const Target& target : targets)
        if (target.rating >= floor) good.push_back(&target);
    const Target& chosen = *good[std::min(good.size() - 1, static_cast<size_t>(uniform() * good.size()))];
    float degrees = 0.5f * (chosen.fromDegrees + chosen.toDegrees);
    degrees += static_cast<float>(settings_.noiseDegrees * normal());
    // The error may not carry the aim outside the swept fan.
    degrees = std::clamp(degrees, CandidateAims::kLowestAimDegrees, 180.f - CandidateAims::kLowestAimDegrees);
    plan = CandidateAims::aimAt(from, degrees, chosen.swap);
    return true;
}
