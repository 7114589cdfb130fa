#pragma once
#include <string>
#include <vector>

#include "engine/files/ResolvedPathCache.h"

namespace engine {

// Access to the game's resource files. Every path the game passes in is
// relative to the resource root and must stay inside it: absolute paths, ".."
// components and backslashes are refused with a log line, and so is a path
// whose symbolic links lead outside the root.
//
// Each path is looked up on disk once: the answer (found, missing or refused)
// is kept until the root or the search paths change, so files added to the
// resources while the game runs are not seen until forgetLookups.
class FileUtils {
public:
    static FileUtils& getInstance();

    // False (the old root kept) unless dir is an existing folder. A new root
    // drops the search paths.
    bool setResourceRoot(const std::string& dir);
    // Absolute, symbolic links resolved; empty until a root is set.
    const std::string& getResourceRoot() const { return root_; }

    // A folder under the root searched before the root itself, in the order
    // added. Refused (false) by the same rules as a file path.
    bool addSearchPath(const std::string& subdir);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Absolute path of an existing regular file; empty when refused or missing.
    std::string fullPathForFilename(const std::string& relativePath) const;
    bool isFileExist(const std::string& relativePath) const;
    // Whole file; empty (and logged once) when refused, missing or unreadable.
    std::string getStringFromFile(const std::string& relativePath) const;
    std::vector<unsigned char> getDataFromFile(const std::string& relativePath) const;

    // For a resource folder changed under the running game (tools, tests):
    // every path is looked up on disk again.
    void forgetLookups() { resolvedPaths_.clear(); }
    // Lookups that went past the cache to the files themselves, since start.
    size_t getUncachedLookupCount() const { return uncachedLookups_; }

    // "Resources" next to the binary, else in the source tree; empty (logged)
    // when neither exists.
    static std::string findDefaultResourceRoot(const std::string& executableDir, const std::string& sourceDir);

private:
    FileUtils() = default;
    // Logs and returns false for a path that would leave the root.
    bool isAcceptable(const std::string& relativePath) const;
    bool insideRoot(const std::string& absolutePath) const;
    // Empty when missing or refused; refused tells which. Cached.
    std::string locate(const std::string& relativePath, bool& refused) const;
    // The same, searched on disk.
    std::string search(const std::string& relativePath, bool& refused) const;
    bool readWhole(const std::string& relativePath, std::string& out) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    mutable ResolvedPathCache resolvedPaths_;
    mutable size_t uncachedLookups_ = 0;
};

} // namespace engine
