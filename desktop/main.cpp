// The `vorod` desktop host.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/ResourceLocator.h"
#include "desktop/WindowHost.h"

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
    if (options.resourceDir.empty()) options.resourceDir = desktop::ResourceLocator::defaultResourceDir();
    std::error_code ignored;
    if (!std::filesystem::is_directory(options.resourceDir, ignored)) {
        std::fprintf(stderr, "vorod: the resource folder %s does not exist\n", options.resourceDir.c_str());
    }
    return options.headless ? desktop::HeadlessRunner(options).run() : desktop::WindowHost(options).run();
}
