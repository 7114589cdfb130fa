/*
 * Keeps a game's course as a list of change points and compares two such lists. Observed snapshots
 * pass through add(), which drops repeats, while parse() rebuilds the list from the text that
 * toJson() writes. Between two points the state is taken to be constant, and stateAt() and
 * firstDifference() rest on that. Both need the points in rising frame order, which parse() checks
 * and add() leaves to its caller.
 */
#include "GameTrace.h"

#include <algorithm>
#include <cstdio>

#include <rapidjson/document.h>

#include "RecordFile.h"

namespace {

// The frame is left out on purpose: with it, no two points would match and every frame would be
// stored.
bool sameState(const GameTrace::Point& a, const GameTrace::Point& b) {
    return a.level == b.level && a.score == b.score && a.shotsLeft == b.shotsLeft && a.goal == b.goal;
}

} // namespace

void GameTrace::observe(int frame, const LevelProbe::Snapshot& now) {
    if (!now.present) {
        // A missing level is a state like any other, so a stretch without one leaves a single zero
        // point.
        add({frame, 0, 0, 0, 0});
        return;
    }
    add({frame, now.level, now.score, now.shotsLeft, now.goalCounted});
}

void GameTrace::add(const Point& point) {
    // The first point is kept whatever it holds. A score of 100 seen at frames 10, 11 and 12
    // leaves only the point at 10.
    if (points_.empty() || !sameState(points_.back(), point)) points_.push_back(point);
}

std::string GameTrace::toJson() const {
    std::string json = "[\n";
    char line[96];
    for (size_t i = 0; i < points_.size(); ++i) {
        const Point& p = points_[i];
        // JSON allows no comma after the last entry, hence the test on the index.
        std::snprintf(line, sizeof line, "[%d,%d,%d,%d,%d]%s\n", p.frame, p.level, p.score, p.shotsLeft, p.goal,
                      i + 1 < points_.size() ? "," : "");
        json += line;
    }
    json += "]\n";
    return json;
}

bool GameTrace::writeFile(const std::string& path, std::string& error) const {
    return RecordFile::write(path, toJson(), error);
}

bool GameTrace::parse(const std::string& json, std::string& error) {
    points_.clear();
    rapidjson::Document document;
    if (document.Parse(json.c_str()).HasParseError() || !document.IsArray()) {
        error = "not a JSON list";
        return false;
    }
    for (const auto& entry : document.GetArray()) {
        // The order of the tests matters: Size() and Begin() may only be called on an array, and
        // the later GetInt() calls rely on all five being ints.
        const bool wellFormed = entry.IsArray() && entry.Size() == 5 &&
                                std::all_of(entry.Begin(), entry.End(), [](const auto& n) { return n.IsInt(); });
        if (!wellFormed) {
            error = "an entry is not [frame, level, score, shotsLeft, goal] in whole numbers";
            // Cleared again so that a failed parse leaves an empty trace, not the entries read so
            // far.
            points_.clear();
            return false;
        }
        const Point point{entry[0].GetInt(), entry[1].GetInt(), entry[2].GetInt(), entry[3].GetInt(), entry[4].GetInt()};
        // An equal frame is refused as well, so each frame has one state.
        if (!points_.empty() && point.frame <= points_.back().frame) {
            error = "frames out of order at frame " + std::to_string(point.frame);
            points_.clear();
            return false;
        }
        points_.push_back(point);
    }
    return true;
}

GameTrace::Point GameTrace::stateAt(int frame) const {
    Point state{frame, 0, 0, 0, 0};
    for (const Point& point : points_) {
        // Rising order allows the early stop. With points at 10 and 50, frame 30 gets the state of
        // 10, and frame 5 the zeros set above.
        if (point.frame > frame) break;
        state = point;
    }
    state.frame = frame;
    return state;
}

std::string GameTrace::firstDifference(const GameTrace& replay) const {
    // States change only at recorded points, so checking the frames of both traces together is
    // enough. Changes at 10 and 50 here and at 10 and 48 in the replay mean checking 10, 48 and
    // 50, and the difference shows at 48.
    std::vector<int> frames;
    for (const Point& point : points_) frames.push_back(point.frame);
    for (const Point& point : replay.points_) frames.push_back(point.frame);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    for (int frame : frames) {
        const Point recorded = stateAt(frame);
        const Point replayed = replay.stateAt(frame);
        std::string differs;
        const auto compare = [&differs](const char* what, int got, int wanted) {
            if (got == wanted) return;
            differs += (differs.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(got) + ", recorded " +
                       std::to_string(wanted);
        };
        compare("level", replayed.level, recorded.level);
        compare("score", replayed.score, recorded.score);
        compare("shots left", replayed.shotsLeft, recorded.shotsLeft);
        compare("goal count", replayed.goal, recorded.goal);
        if (!differs.empty()) {
            return "frame " + std::to_string(frame) + ", level " + std::to_string(recorded.level) + ": " + differs;
        }
    }
    return "";
}
