#pragma once
#include <string>
#include <vector>

#include "LevelProbe.h"

// The course of a game as the golden-record tests compare it: every frame
// at which the running level, its score, its shots left or its goal count
// changed, with what they became (level 0 and zeros while no level runs).
// Written beside each record as one [frame, level, score, shotsLeft, goal]
// a line; a replay that parts from its record is found at its first such
// frame.
class GameTrace {
public:
    struct Point {
        int frame = 0;
        int level = 0;
        int score = 0;
        int shotsLeft = 0;
        int goal = 0;
    };

    // What the game shows after `frame` frames; kept when it changed.
    void observe(int frame, const LevelProbe::Snapshot& now);
    // A point of a later frame; kept when its state differs from the last.
    void add(const Point& point);
    const std::vector<Point>& points() const { return points_; }

    std::string toJson() const;
    bool writeFile(const std::string& path, std::string& error) const;
    // False with the reason when the text is not a trace (frames must rise).
    bool parse(const std::string& json, std::string& error);

    // The first frame at which `replay` is not in this trace's state, with
    // what differs ("frame 843, level 12: score 12340, recorded 12410");
    // empty when they agree throughout.
    std::string firstDifference(const GameTrace& replay) const;

private:
    // The state after `frame` frames: that of the last point at or before it.
    Point stateAt(int frame) const;

    std::vector<Point> points_;
};
