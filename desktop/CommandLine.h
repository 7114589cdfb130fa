#pragma once
#include <string>
#include <vector>

#include "desktop/HostOptions.h"

namespace desktop {

// The `vorod` command line. Options take their value as the next argument
// or after '=' (`--seed 7`, `--seed=7`); a repeated option keeps the last.
class CommandLine {
public:
    // `args` excludes the program name. On failure returns false and leaves
    // a one-line reason in `error`; `options` may then be partly filled.
    static bool parse(const std::vector<std::string>& args, HostOptions& options, std::string& error);
    static std::string usage();
    // "vorod <version>" and a line end.
    static std::string versionText();

    // Strict decimal readers: no sign, no spaces, no trailing text, in range.
    static bool readCount(const std::string& text, long long maximum, long long& value);
    static bool readFrameSize(const std::string& text, FrameSize& size);
};

} // namespace desktop
