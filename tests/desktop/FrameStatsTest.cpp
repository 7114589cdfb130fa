/*
 * Feeds frame times in milliseconds to a FrameStats and checks the summaries it gives back. Two
 * counts run side by side: the whole run, and the stretch since the last report, which the caller
 * ends with startReport() once add() has returned true. A table of cases covers median, 99th
 * percentile and frames over budget; the later tests cover the report cycle, the mean costs, and
 * the text and JSON forms.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "desktop/FrameStats.h"

using desktop::FrameStats;

namespace {

struct StatsCase {
    std::vector<double> frameMs;
    double median;
    double p99;
    size_t over;
};

// A case's name in test output: what it holds, not its bytes.
void PrintTo(const StatsCase& c, std::ostream* os) {
    *os << c.frameMs.size() << " frames, median " << c.median << " ms, 99th percentile " << c.p99 << " ms, "
        << c.over << " over";
}

class FrameStatsSummary : public ::testing::TestWithParam<StatsCase> {};

TEST_P(FrameStatsSummary, MedianNinetyNinthPercentileAndFramesOverBudget) {
    FrameStats stats;
    for (double ms : GetParam().frameMs) stats.add(ms);
    const FrameStats::Summary whole = stats.whole();
    EXPECT_EQ(whole.frames, GetParam().frameMs.size());
    EXPECT_DOUBLE_EQ(whole.medianMs, GetParam().median);
    EXPECT_DOUBLE_EQ(whole.p99Ms, GetParam().p99);
    EXPECT_EQ(whole.overBudget, GetParam().over);
}

// The 40 goes in before the 25, so the result depends on sorting: by arrival the 99th frame is
// 40.0, by size it is 25.0.
std::vector<double> hundredFramesWithTwoSlow() {
    std::vector<double> frames(98, 16.6);
    frames.push_back(40.0);
    frames.push_back(25.0);
    return frames;
}

// An even count takes the mean of the middle two, (16.7 + 16.8) / 2 = 16.75. The times 18, 10, 12
// give 12 once sorted, not the 10 that arrived second. No frames at all give zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameStatsSummary,
    ::testing::Values(StatsCase{{}, 0.0, 0.0, 0},
                      StatsCase{{20.0}, 20.0, 20.0, 1},
                      // 16.7 itself is within the budget.
                      StatsCase{{16.0, 16.7, 16.8, 17.0}, 16.75, 17.0, 2},
                      StatsCase{{18.0, 10.0, 12.0}, 12.0, 18.0, 1},
                      // 99 % of 100 frames: the 99th smallest.
                      StatsCase{hundredFramesWithTwoSlow(), 16.6, 25.0, 2}));

TEST(FrameStats, ACaseIsPrintedByWhatItHolds) {
    EXPECT_EQ(::testing::PrintToString(StatsCase{{16.0, 16.7, 16.8, 17.0}, 16.75, 17.0, 2}),
              "4 frames, median 16.75 ms, 99th percentile 17 ms, 2 over");
}

TEST(FrameStats, ReportsEachSecondOnItsOwnAndTheWholeRunAtTheEnd) {
    FrameStats stats;
    int reports = 0;
    // add() returns a bool, so the sum counts how often a report came due. 59 x 16.7 is 985.3 ms;
    // the 30 ms frame below makes it 1015.3 and crosses the second.
    for (int frame = 0; frame < 59; ++frame) reports += stats.add(16.7);
    EXPECT_EQ(reports, 0) << "59 frames of 16.7 ms are not yet a second";
    ASSERT_TRUE(stats.add(30.0));
    EXPECT_EQ(stats.sinceReport().frames, 60u);
    EXPECT_EQ(stats.sinceReport().overBudget, 1u);
    stats.startReport();
    EXPECT_EQ(stats.sinceReport().frames, 0u);
    EXPECT_FALSE(stats.add(50.0));
    EXPECT_EQ(stats.sinceReport().frames, 1u);
    // startReport() leaves the whole run alone: 60 + 1 frames, with the 30 ms and the 50 ms one
    // over budget.
    EXPECT_EQ(stats.whole().frames, 61u);
    EXPECT_EQ(stats.whole().overBudget, 2u);
}

TEST(FrameStats, WhatFramesCostIsTheMeanOfTheFramesCounted) {
    FrameStats stats;
    stats.add(16.7, 8.0, 2.0);
    stats.add(16.7, 12.0, 3.0);
    stats.startReport();
    stats.add(33.0, 30.0, 2.5);
    // The whole run averages all three frames, (8 + 12 + 30) / 3, while the stretch after
    // startReport() holds just the last.
    EXPECT_DOUBLE_EQ(stats.whole().cpuMsPerFrame, 50.0 / 3.0);
    EXPECT_DOUBLE_EQ(stats.whole().overdraw, 7.5 / 3.0);
    EXPECT_DOUBLE_EQ(stats.sinceReport().cpuMsPerFrame, 30.0);
    EXPECT_DOUBLE_EQ(stats.sinceReport().overdraw, 2.5);
}

TEST(FrameStats, LineAndJsonLineCarryTheSameFiguresAndTheRenderer) {
    const FrameStats::Summary summary{120, 16.666, 33.4, 3, 9.876, 2.314};
    EXPECT_EQ(FrameStats::line(summary), "120 frames, median 16.67 ms, 99th percentile 33.40 ms, 3 over 16.7 ms, "
                                         "CPU 9.88 ms a frame, overdraw 2.31");
    const std::string json = FrameStats::json(summary, "opengl");
    EXPECT_EQ(json.find('\n'), std::string::npos);
    rapidjson::Document parsed;
    ASSERT_FALSE(parsed.Parse(json.c_str()).HasParseError()) << json;
    EXPECT_EQ(parsed["frames"].GetInt(), 120);
    // The JSON carries the figures rounded to two decimals, like the text line, so 16.666 is read
    // back as 16.67.
    EXPECT_DOUBLE_EQ(parsed["medianMs"].GetDouble(), 16.67);
    EXPECT_DOUBLE_EQ(parsed["p99Ms"].GetDouble(), 33.4);
    EXPECT_EQ(parsed["framesOver16_7ms"].GetInt(), 3);
    EXPECT_DOUBLE_EQ(parsed["cpuMsPerFrame"].GetDouble(), 9.88);
    EXPECT_DOUBLE_EQ(parsed["overdraw"].GetDouble(), 2.31);
    EXPECT_STREQ(parsed["renderer"].GetString(), "opengl");
}

} // namespace
