#pragma once
#include <string>

namespace desktop {

// Finds the game's resource folder when none is given on the command line.
class ResourceLocator {
public:
    // The first folder that exists of: "Resources" beside the running binary
    // (a build folder with its own copy), "../share/vorod" from the binary's
    // folder (an installed game, wherever its prefix), the source tree's.
    static std::string defaultResourceDir();
    // The same choice for a given binary folder (testable without a binary).
    static std::string resourceDirFor(const std::string& executableDir);
    static std::string sourceTreeResourceDir();
};

} // namespace desktop
