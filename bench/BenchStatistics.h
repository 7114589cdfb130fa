#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// With --benchmark_repetitions, the fastest and slowest repetition next to
// the mean, median and spread Google Benchmark reports by itself.
inline void addMinAndMax(benchmark::internal::Benchmark* benchmark) {
    benchmark->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
