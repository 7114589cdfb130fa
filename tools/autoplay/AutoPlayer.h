#pragma once
#include <string>

#include "ShotTrials.h"

class GameDriver;

// Plays the level that runs in the driver to its end, one shot at a time:
// every aim worth trying is tried on a copy of the game and the best is
// played. Same level, seed and settings, same game.
class AutoPlayer {
public:
    struct Settings {
        float sweepStep = 4.f;   // degrees between the plain aims
        int targetsPerColour = 6; // bubbles aimed at directly and off the walls
        bool trySwap = true;
        int jobs = 2;            // trials at once
        int maxFrames = 60 * 60 * 20;
    };

    struct Report {
        int level = 0;
        unsigned int seed = 0;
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

private:
    Settings settings_;
    ShotTrials trials_;
};
