/*
 * Keeps one sample per frame in three parallel vectors and condenses a tail of them into a
 * summary, which is then written as a text line or a JSON object. Adding a frame tells the caller
 * when a report is due, and goes on doing so until the next report is started. Starting one moves
 * an index to the end of the samples and erases nothing, so the current second and the whole run
 * come from the same data.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace desktop {

namespace {

// Two decimals are all a frame time needs, and they keep the line short.
double rounded(double ms) { return std::round(ms * 100.0) / 100.0; }

} // namespace

bool FrameStats::add(double frameMs, double cpuMs, double overdraw) {
    frameMs_.push_back(frameMs);
    cpuMs_.push_back(cpuMs);
    overdraw_.push_back(overdraw);
    sinceReportMs_ += frameMs;
    // At 16.7 ms a frame the 60th call is the first to return true: 59 frames make 985.3 ms, 60
    // make 1002.
    return sinceReportMs_ >= kReportEveryMs;
}

void FrameStats::startReport() {
    reportStart_ = frameMs_.size();
    sinceReportMs_ = 0.0;
}

FrameStats::Summary FrameStats::summarise(size_t first) const {
    Summary summary;
    // An empty range, as right after startReport, must stop here: the code below indexes the
    // sorted times and divides by their count.
    if (first >= frameMs_.size()) return summary;
    std::vector<double> sorted(frameMs_.begin() + static_cast<std::ptrdiff_t>(first), frameMs_.end());
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    summary.frames = n;
    summary.medianMs = n % 2 != 0 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    // The rank counts from one: 150 frames give ceil(148.5) = 149, so index 148. With fewer than
    // 100 frames it is the slowest frame.
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    summary.p99Ms = sorted[std::max<size_t>(rank, 1) - 1];
    // upper_bound stops past equal values, so a frame of exactly 16.7 ms is within the budget.
    summary.overBudget = static_cast<size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kBudgetMs));
    const auto mean = [&](const std::vector<double>& values) {
        return std::accumulate(values.begin() + static_cast<std::ptrdiff_t>(first), values.end(), 0.0) /
               static_cast<double>(n);
    };
    summary.cpuMsPerFrame = mean(cpuMs_);
    summary.overdraw = mean(overdraw_);
    return summary;
}

std::string FrameStats::line(const Summary& summary) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%zu frames, median %.2f ms, 99th percentile %.2f ms, %zu over %.1f ms, CPU %.2f ms a frame, "
                  "overdraw %.2f",
                  summary.frames, summary.medianMs, summary.p99Ms, summary.overBudget, kBudgetMs,
                  summary.cpuMsPerFrame, summary.overdraw);
    return text;
}

std::string FrameStats::json(const Summary& summary, const std::string& renderer, int outputWidth, int outputHeight) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("frames");
    writer.Uint64(summary.frames);
    writer.Key("medianMs");
    writer.Double(rounded(summary.medianMs));
    writer.Key("p99Ms");
    writer.Double(rounded(summary.p99Ms));
    writer.Key("framesOver16_7ms");
    writer.Uint64(summary.overBudget);
    writer.Key("cpuMsPerFrame");
    writer.Double(rounded(summary.cpuMsPerFrame));
    writer.Key("overdraw");
    writer.Double(rounded(summary.overdraw));
    writer.Key("renderer");
    writer.String(renderer.c_str(), static_cast<rapidjson::SizeType>(renderer.size()));
    // Unless both sides are positive, neither is written.
    if (outputWidth > 0 && outputHeight > 0) {
        writer.Key("outputWidth");
        writer.Int(outputWidth);
        writer.Key("outputHeight");
        writer.Int(outputHeight);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace desktop
