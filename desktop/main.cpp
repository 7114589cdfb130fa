// The `vorod` desktop host.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/ProgressReset.h"
#include "desktop/ResourceLocator.h"
#include "desktop/WindowHost.h"
#include "engine/storage/SettingsStore.h"

// Turns the command line into options and hands them to the headless runner or the window host,
// whose status becomes the exit status. Bad arguments end with 2 and the usage on stderr; help and
// version print to stdout and end with 0. A progress reset comes before the game starts, and the
// game then runs as usual unless the reset failed.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    desktop::HostOptions options;
    std::string error;
    if (!desktop::CommandLine::parse(args, options, error)) {
        std::fprintf(stderr, "vorod: %s\n\n%s", error.c_str(), desktop::CommandLine::usage().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(desktop::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::fputs(desktop::CommandLine::versionText().c_str(), stdout);
        return 0;
    }
    if (options.resetProgress) {
        const std::string store =
            options.savePath.empty() ? engine::SettingsStore::defaultFilePath() : options.savePath;
        std::vector<std::string> removed;
        std::string failure;
        const bool reset = desktop::ProgressReset::run(store, removed, failure);
        // Files removed before a failure are listed too, so the user can see how far the reset
        // got.
        for (const std::string& file : removed) std::printf("vorod: progress reset: removed %s\n", file.c_str());
        if (!reset) {
            std::fprintf(stderr, "vorod: progress reset failed: %s\n", failure.c_str());
            return 1;
        }
        if (removed.empty()) std::printf("vorod: progress reset: no progress kept at %s\n", store.c_str());
    }
    if (options.resourceDir.empty()) options.resourceDir = desktop::ResourceLocator::defaultResourceDir();
    std::error_code ignored;
    // Missing resources only bring a message here; the run goes on, and its own status decides the
    // outcome.
    if (!std::filesystem::exists(options.resourceDir, ignored)) {
        std::fprintf(stderr, "vorod: the resources %s do not exist\n", options.resourceDir.c_str());
    }
    return options.headless ? desktop::HeadlessRunner(options).run() : desktop::WindowHost(options).run();
}
