/*
 * Runs the host binary as a child process and gathers what it leaves behind. A run's command line
 * is built first, and that fixes its save and dump paths; the process is then started, waited for,
 * and its dump read from the fixed path. Blocking runs go through the same start and finish as
 * background ones, so both yield the same kind of result. A missing or unreadable dump ends as a
 * null document, which the success check reports as a failure.
 */
#include "support/HostRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/HostDump.h"

namespace {

// The value after `option` in `options`, empty when it is not there.
std::string valueOf(const std::vector<std::string>& options, const std::string& option) {
    // The first match wins, and an option that ends the list has no value: {"--save", "a.json"}
    // gives "a.json", {"--save"} gives "".
    const auto at = std::find(options.begin(), options.end(), option);
    return at != options.end() && at + 1 != options.end() ? *(at + 1) : "";
}

} // namespace

::testing::AssertionResult HostRun::Result::succeeded() const {
    if (outcome.exitStatus != 0) {
        return ::testing::AssertionFailure() << "vorod exited with status " << outcome.exitStatus << ":\n"
                                             << outcome.err;
    }
    if (!dump.IsObject()) return ::testing::AssertionFailure() << "no dump could be read from " << dumpPath << ":\n" << outcome.err;
    return ::testing::AssertionSuccess();
}

// Only the paths are copied from the started run, since a rapidjson document cannot be copied; the
// dump is read after the process has ended.
HostRun::Result HostRun::Background::finish() {
    Result ended;
    ended.outcome = process_.finish();
    ended.savePath = result_.savePath;
    ended.dumpPath = result_.dumpPath;
    readDump(ended);
    return ended;
}

const ChildProcess::EnvChanges& HostRun::noDisplay() {
    static const ChildProcess::EnvChanges environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    return environment;
}

ChildProcess::EnvChanges HostRun::preloading(const std::string& library) {
    // The sanitizer runtime refuses to start when it is not loaded first.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // Added behind the caller's own settings, so those stay in force: "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0".
    return {{"LD_PRELOAD", library},
            {"ASAN_OPTIONS", std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0"}};
}

std::vector<std::string> HostRun::commandLine(const std::vector<std::string>& options, Result& result) {
    // Counts every run, even one that names both its files, so later runs of this object never
    // reuse a default name.
    const std::string n = std::to_string(++runs_);
    std::vector<std::string> argv{VOROD_HOST_BINARY};
    result.savePath = valueOf(options, "--save");
    if (result.savePath.empty() && folder_ != nullptr) {
        result.savePath = folder_->file("save" + n + ".json");
        argv.insert(argv.end(), {"--save", result.savePath});
    }
    result.dumpPath = valueOf(options, "--dump");
    if (result.dumpPath.empty() && folder_ != nullptr) {
        result.dumpPath = folder_->file("dump" + n + ".json");
        argv.insert(argv.end(), {"--dump", result.dumpPath});
    }
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
}

void HostRun::readDump(Result& result) {
    result.dump.SetNull();
    std::error_code ignored;
    if (result.dumpPath.empty() || !std::filesystem::is_regular_file(result.dumpPath, ignored)) return;
    // A failed parse may leave something in the document, so it is made null again.
    if (!hostdump::parse(result.dumpPath, result.dump)) result.dump.SetNull();
}

HostRun::Result HostRun::headless(const std::vector<std::string>& options, const ChildProcess::EnvChanges& extra) {
    std::vector<std::string> withHeadless{"--headless"};
    withHeadless.insert(withHeadless.end(), options.begin(), options.end());
    ChildProcess::EnvChanges environment = noDisplay();
    environment.insert(environment.end(), extra.begin(), extra.end());
    return run(withHeadless, environment);
}

HostRun::Result HostRun::run(const std::vector<std::string>& options, const ChildProcess::EnvChanges& environment) {
    Background game;
    start(game, options, environment);
    // The answer of start is not needed here: finish reports a failed start too.
    return game.finish();
}

bool HostRun::start(Background& game, const std::vector<std::string>& options,
                    const ChildProcess::EnvChanges& environment) {
    // The paths are set while the arguments are built, so they are known before the process
    // exists.
    return game.process_.start(commandLine(options, game.result_), environment);
}
