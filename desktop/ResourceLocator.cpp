/*
 * Picks the resource folder by testing candidates near the executable in order and falling back to
 * the source tree's, which is returned without a check that it exists.
 */
#include "desktop/ResourceLocator.h"

#include <filesystem>

#include <SDL.h>

namespace desktop {

std::string ResourceLocator::defaultResourceDir() {
    std::string executableDir;
    // A null base path leaves executableDir empty, so the lookup goes straight to the source tree.
    if (char* base = SDL_GetBasePath()) {
        executableDir = base;
        SDL_free(base);
    }
    return resourceDirFor(executableDir);
}

std::string ResourceLocator::resourceDirFor(const std::string& executableDir) {
    if (!executableDir.empty()) {
        const std::filesystem::path binary(executableDir);
        for (const std::filesystem::path& candidate : {binary / "Resources", binary / ".." / "share" / "vorod"}) {
            std::error_code ignored;
            // Normalising removes the "..": from /usr/bin the second candidate comes back as
            // /usr/share/vorod.
            if (std::filesystem::is_directory(candidate, ignored)) return candidate.lexically_normal().string();
        }
    }
    return sourceTreeResourceDir();
}

std::string ResourceLocator::sourceTreeResourceDir() {
    return (std::filesystem::path(VOROD_SOURCE_DIR) / "Resources").string();
}

} // namespace desktop
