/*
 * Tests the text forms the autoplay tools read and write: recorded touches, lists of level numbers
 * and traces of a game's progress. Touches and traces are written as JSON and read back, so writer
 * and reader are held to the same format. Trace comparison is checked by its exact message, and
 * malformed lists and traces must be refused.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "GameTrace.h"
#include "LevelList.h"
#include "ScriptRecorder.h"

namespace {

// Rounding goes to the nearest tenth for either sign, so 12.34 gives 12.3 and -1.26 gives -1.3.
// Comparing with EXPECT_EQ rather than a tolerance demands that the JSON text parse back to the
// identical float.
TEST(ScriptRecorder, TouchesAreKeptToATenthAndReadBackAsTheSameFloats) {
    const struct {
        double value;
        float tenth;
    } cases[] = {{12.34, 12.3f}, {12.35, 12.4f}, {0.05, 0.1f}, {-1.26, -1.3f}, {719.99, 720.f}, {300.0, 300.f}};
    ScriptRecorder recorder;
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptRecorder::tenth(c.value), c.tenth) << c.value;
        // All touches share frame 7, so the size check below also shows that none is merged or
        // dropped. Phase 1 is the one written as "moved".
        recorder.add({7, 1, ScriptRecorder::tenth(c.value), ScriptRecorder::tenth(-c.value)});
    }
    rapidjson::Document script;
    ASSERT_FALSE(script.Parse(recorder.toJson().c_str()).HasParseError()) << recorder.toJson();
    ASSERT_EQ(script.Size(), std::size(cases));
    for (rapidjson::SizeType i = 0; i < script.Size(); ++i) {
        EXPECT_EQ(script[i]["frame"].GetInt(), 7);
        EXPECT_STREQ(script[i]["type"].GetString(), "touch");
        EXPECT_STREQ(script[i]["phase"].GetString(), "moved");
        EXPECT_EQ(script[i]["x"].GetFloat(), cases[i].tenth);
        EXPECT_EQ(script[i]["y"].GetFloat(), ScriptRecorder::tenth(-cases[i].value));
    }
}

// A range includes both ends and may hold one number, so "3-3" gives 3, while the falling "3-1" is
// refused. An empty item refuses the whole list.
TEST(LevelList, ReadsNumbersAndRisingRanges) {
    const struct {
        const char* text;
        bool accepted;
        std::vector<int> numbers;
    } cases[] = {
        {"7", true, {7}},         {"1-3", true, {1, 2, 3}},  {"1-3,7", true, {1, 2, 3, 7}}, {"2,8,18", true, {2, 8, 18}},
        {"3-3", true, {3}},       {"", false, {}},           {"3-1", false, {}},            {"1,", false, {}},
        {"1,,2", false, {}},      {"a", false, {}},          {"-2", false, {}},             {"1-", false, {}},
        {"99999999", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> numbers;
        EXPECT_EQ(LevelList::parse(c.text, numbers), c.accepted) << c.text;
        // What a refused text leaves in the list is not checked, so callers should not count on
        // it.
        if (c.accepted) {
            EXPECT_EQ(numbers, c.numbers) << c.text;
        }
    }
}

// A point is frame, level, score, shots left and goal count, in that order.
GameTrace traceOf(const std::vector<GameTrace::Point>& points) {
    GameTrace trace;
    for (const GameTrace::Point& point : points) trace.add(point);
    return trace;
}

TEST(GameTrace, KeepsOnlyTheFramesThatChangeSomethingAndReadsItsOwnText) {
    // Frame 2 repeats the values of frame 1 and is dropped, so five points become four and index 1
    // is frame 51.
    const GameTrace trace = traceOf({{1, 3, 0, 30, 0}, {2, 3, 0, 30, 0}, {51, 3, 0, 29, 0}, {60, 3, 15, 29, 1}, {61, 0, 0, 0, 0}});
    ASSERT_EQ(trace.points().size(), 4u);
    EXPECT_EQ(trace.points()[1].frame, 51);
    GameTrace read;
    std::string error;
    ASSERT_TRUE(read.parse(trace.toJson(), error)) << error;
    EXPECT_EQ(trace.firstDifference(read), "");
    EXPECT_EQ(read.points().size(), 4u);
}

// A point's values hold until the next point, so traces are compared by the state in force at a
// frame. With a change at 121 instead of 120, the replay at 120 still has score 0 from frame 1
// against the recorded 35.
TEST(GameTrace, TheFirstDifferenceNamesItsFrameItsLevelAndWhatDiffers) {
    const GameTrace recorded = traceOf({{1, 7, 0, 25, 0}, {120, 7, 35, 24, 1}, {300, 7, 80, 23, 3}});
    const struct {
        std::vector<GameTrace::Point> replay;
        std::string difference;
    } cases[] = {
        {{{1, 7, 0, 25, 0}, {120, 7, 35, 24, 1}, {300, 7, 80, 23, 3}}, ""},
        // A change the record does not have, between two of its own.
        {{{1, 7, 0, 25, 0}, {120, 7, 35, 24, 1}, {130, 7, 40, 24, 1}, {300, 7, 80, 23, 3}},
         "frame 130, level 7: score 40, recorded 35"},
        // The same change a frame late: the record's frame differs first.
        {{{1, 7, 0, 25, 0}, {121, 7, 35, 24, 1}, {300, 7, 80, 23, 3}},
         "frame 120, level 7: score 0, recorded 35, shots left 25, recorded 24, goal count 0, recorded 1"},
        {{{1, 7, 0, 25, 0}, {120, 7, 35, 24, 1}, {300, 7, 80, 23, 2}}, "frame 300, level 7: goal count 2, recorded 3"},
        // A replay that goes on where the record ended, or leaves the level.
        {{{1, 7, 0, 25, 0}, {120, 7, 35, 24, 1}, {300, 7, 80, 23, 3}, {400, 7, 95, 22, 3}},
         "frame 400, level 7: score 95, recorded 80, shots left 22, recorded 23"},
        {{{1, 7, 0, 25, 0}, {120, 0, 0, 0, 0}}, "frame 120, level 7: level 0, recorded 7, score 0, recorded 35, shots left 0, recorded 24, goal count 0, recorded 1"},
    };
    // The record must be the object called and the replay the argument, because the message labels
    // the values by side.
    for (const auto& c : cases) EXPECT_EQ(recorded.firstDifference(traceOf(c.replay)), c.difference);
}

// Each point needs five numbers, and frames must strictly rise: 5 then 5 is refused like 5 then 4.
TEST(GameTrace, RefusesWhatIsNotATrace) {
    for (const char* text : {"", "{}", "[[1,2,3]]", "[[1,2,3,4,\"5\"]]", "[[5,1,1,1,1],[5,1,2,1,1]]", "[[5,1,1,1,1],[4,1,2,1,1]]"}) {
        GameTrace trace;
        std::string error;
        EXPECT_FALSE(trace.parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // Holds even where the first point was well formed: a refused text leaves no partial
        // trace.
        EXPECT_TRUE(trace.points().empty()) << text;
    }
}

} // namespace
