#pragma once
#include <cstdint>
#include <string>

#include "HumanAim.h"
#include "ShotTrials.h"

class GameDriver;

// Plays the level that runs in the driver to its end, one shot at a time.
// The bot tries every aim worth trying on a copy of the game and plays the
// best; the human-like player (Settings::human) reads the board by eye,
// takes one of the good shots and aims with a seeded error (HumanAim). Same
// level, seed and settings, same game.
class AutoPlayer {
public:
    struct Settings {
        float sweepStep = 4.f;   // degrees between the plain aims
        int targetsPerColour = 6; // bubbles aimed at directly and off the walls
        bool trySwap = true;
        int jobs = 2;            // trials at once
        int maxFrames = 60 * 60 * 20;
        bool human = false;
        HumanAim::Settings humanAim;
    };

    struct Report {
        int level = 0;
        unsigned int seed = 0;
        std::string player = "bot"; // or "human"
        std::string result; // "won", "lost" (goal below the first star), "out_of_shots", "undecided"
        bool goalReached = false;
        int stars = 0;
        int score = 0;
        int shotsLeft = 0; // when the goal was reached, before the rest were thrown
        int shotsTaken = 0;
        int frames = 0;    // frames of the game's run, the replay's --frames
        int trials = 0;
        double seconds = 0.0;

        std::string toJson() const;
    };

    AutoPlayer(const Settings& settings, std::string saveFile)
        : settings_(settings), trials_(settings.jobs, std::move(saveFile)) {}

    Report play(GameDriver& driver, int level, unsigned int seed) const;
    // The human-like player's own seed for a game: from the game's seed and
    // the level, so each level of a session aims differently.
    static std::uint32_t humanSeed(unsigned int seed, int level);

private:
    // The plan that rates best when every candidate is tried on a copy.
    bool bestByTrials(GameDriver& driver, ShotPlan& plan, int& trials) const;

    Settings settings_;
    ShotTrials trials_;
};
