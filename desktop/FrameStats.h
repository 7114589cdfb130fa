#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

// Frame times of a window run (`--stats`): each frame's time from its start
// to the next frame's start, in milliseconds, summed up as the frame count,
// the median, the 99th percentile and the frames over a 60 Hz budget; with
// what the frames cost: the process's CPU time a frame (every thread, the
// rasteriser's too) and the overdraw (pixels drawn over screen pixels), both
// means; for the frames of the current second and for the whole run.
class FrameStats {
public:
    static constexpr double kBudgetMs = 16.7;
    static constexpr double kReportEveryMs = 1000.0;

    struct Summary {
        size_t frames = 0;
        double medianMs = 0.0;
        // Nearest rank: the smallest time that 99 % of the frames do not exceed.
        double p99Ms = 0.0;
        size_t overBudget = 0;
        double cpuMsPerFrame = 0.0;
        double overdraw = 0.0;
    };

    // True once the frames since the last report span a second; the caller
    // then reports sinceReport() and calls startReport().
    bool add(double frameMs, double cpuMs = 0.0, double overdraw = 0.0);
    Summary sinceReport() const { return summarise(reportStart_); }
    void startReport();
    Summary whole() const { return summarise(0); }

    // "60 frames, median 16.68 ms, 99th percentile 17.10 ms, 0 over 16.7 ms,
    // CPU 9.41 ms a frame, overdraw 2.31"
    static std::string line(const Summary& summary);
    // One JSON object on one line, naming the renderer that drew the frames.
    // With an output size (the pixels the renderer draws), "outputWidth" and
    // "outputHeight" say it.
    static std::string json(const Summary& summary, const std::string& renderer, int outputWidth = 0,
                            int outputHeight = 0);

private:
    // The frames from `first` on; all zero for none.
    Summary summarise(size_t first) const;

    std::vector<double> frameMs_;
    std::vector<double> cpuMs_;
    std::vector<double> overdraw_;
    size_t reportStart_ = 0;
    double sinceReportMs_ = 0.0;
};

} // namespace desktop
