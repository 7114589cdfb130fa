#pragma once
#include <string>
#include <vector>

#include "ShotPlan.h"

class GameDriver;

// Tries shots on copies of the running game: each trial is a forked copy of
// this process that plays one plan until the shot has landed, rates the
// board and reports the rating through a pipe. The game in this process is
// left exactly as it was.
class ShotTrials {
public:
    // `jobs` copies run at once. `saveFile` is the settings file of the game:
    // each copy works on a copy of it, so that no copy writes the real one.
    ShotTrials(int jobs, std::string saveFile) : jobs_(jobs), saveFile_(std::move(saveFile)) {}

    // The rating of each plan, in order; a trial that failed rates lowest.
    std::vector<double> rate(GameDriver& driver, const std::vector<ShotPlan>& plans) const;

    // What a shot did to the board: reaching the goal beats every other
    // outcome, then goal items, then bubbles taken off the board, then
    // bubbles of the landing one's colour next to it.
    static double rating(int goalBefore, int gridBefore);

private:
    int jobs_;
    std::string saveFile_;
};
