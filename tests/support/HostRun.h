#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

// The one way the host tests run the real `vorod` binary: each run gets a
// save file and a dump file of its own in the test's folder (unless the
// options name them), and the dump is read back when the run ends. Without
// a folder a run is given its options alone, for runs that write nothing
// (--help, --version, refused options).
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

    // A run beside the test, from `start` until `finish`.
    class Background {
    public:
        // The game's process: whether it still runs, to end, slice or kill it.
        ChildProcess& process() { return process_; }
        const std::string& savePath() const { return result_.savePath; }
        // The game rewrites it while it runs with --dump-every.
        const std::string& dumpPath() const { return result_.dumpPath; }
        // Waits for its end (see ChildProcess::finish) and reads its dump.
        Result finish();

    private:
        friend class HostRun;
        ChildProcess process_;
        Result result_;
    };

    // No display: the host cannot open a window whatever the test's environment.
    static const ChildProcess::EnvChanges& noDisplay();
    // Loads `library` into the host before every other one (LD_PRELOAD), as
    // a fault injector needs.
    static ChildProcess::EnvChanges preloading(const std::string& library);

    HostRun() = default;
    explicit HostRun(const TempFolder& folder) : folder_(&folder) {}

    // `vorod --headless` with `options`, without a display, in `extra`.
    Result headless(const std::vector<std::string>& options, const ChildProcess::EnvChanges& extra = {});
    // `vorod` with `options` in `environment` (a window when it names a display).
    Result run(const std::vector<std::string>& options, const ChildProcess::EnvChanges& environment);
    // Starts what `run` runs, beside the test. False when it did not start
    // (the reason in what `finish` gives).
    bool start(Background& game, const std::vector<std::string>& options, const ChildProcess::EnvChanges& environment);

private:
    // The binary, then --save and --dump in the folder unless `options` give
    // them (the paths go into `result`), then `options`.
    std::vector<std::string> commandLine(const std::vector<std::string>& options, Result& result);
    static void readDump(Result& result);

    const TempFolder* folder_ = nullptr;
    int runs_ = 0;
};
