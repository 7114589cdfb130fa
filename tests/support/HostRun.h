#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

// The one way the host tests run the real `vorod` binary: each run gets a
// save file and a dump file of its own in the test's folder (unless the
// options name them), and the dump is read back when the run ends.
class HostRun {
public:
    struct Result {
        ChildProcess::Outcome outcome;
        std::string savePath;
        std::string dumpPath;
        // The dump as written; null when none could be read.
        rapidjson::Document dump;

        // Exit status 0 and a dump read; otherwise what went wrong, with the
        // host's own report.
        ::testing::AssertionResult succeeded() const;
        const std::string& err() const { return outcome.err; }
    };

    // No display: the host cannot open a window whatever the test's environment.
    static const ChildProcess::EnvChanges& noDisplay();

    explicit HostRun(const TempFolder& folder) : folder_(folder) {}

    // `vorod --headless` with `options`, without a display.
    Result headless(const std::vector<std::string>& options);
    // `vorod` with `options` in `environment` (a window when it names a display).
    Result run(const std::vector<std::string>& options, const ChildProcess::EnvChanges& environment);

    // What `run` starts: the binary, then --save and --dump unless `options`
    // give them (the paths go into `result`), then `options`.
    std::vector<std::string> commandLine(const std::vector<std::string>& options, Result& result);
    // Fills `result` from the outcome of a run of `commandLine`.
    static void readDump(Result& result);

private:
    const TempFolder& folder_;
    int runs_ = 0;
};
