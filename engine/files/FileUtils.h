#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/files/ResolvedPathCache.h"
#include "engine/files/ResourceSource.h"

namespace engine {

// Access to the game's resource files, read from a folder or a zip archive
// (a ResourceSource). Every path the game passes in is relative to the
// resource root and must stay inside it: absolute paths, ".." components and
// backslashes are refused with a log line, and so is a path whose symbolic
// links lead outside the root.
//
// Each path is looked up in the source once: the answer (found, missing or
// refused) is kept until the root or the search paths change, so files added
// to a resource folder while the game runs are not seen until forgetLookups.
class FileUtils {
public:
    static FileUtils& getInstance();

    // A folder, or a zip archive read as one. False (the old root kept) when
    // path is neither. A new root drops the search paths.
    bool setResourceRoot(const std::string& path);
    // Absolute, symbolic links resolved; empty until a root is set.
    const std::string& getResourceRoot() const;
    // True while the resources are read from an archive.
    bool isArchiveRoot() const { return archive_; }
    // Drops the root (tests: nothing resolves until a new one is set).
    void clearResourceRoot();

    // A folder under the root searched before the root itself, in the order
    // added. Refused (false) by the same rules as a file path.
    bool addSearchPath(const std::string& subdir);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The source's name of an existing regular file (see ResourceSource: an
    // absolute path for a folder); empty when refused or missing.
    std::string fullPathForFilename(const std::string& relativePath) const;
    bool isFileExist(const std::string& relativePath) const;
    // Whole file; empty (and logged once) when refused, missing or unreadable.
    std::string getStringFromFile(const std::string& relativePath) const;
    std::vector<unsigned char> getDataFromFile(const std::string& relativePath) const;
    // Whole file by a name fullPathForFilename returned (a loader handed the
    // full name, as the sound backend is); empty, logged once, otherwise.
    std::vector<unsigned char> getDataFromFullPath(const std::string& fullPath) const;
    // Names of the regular files directly inside a resource folder, sorted;
    // search paths are not consulted.
    std::vector<std::string> listFolder(const std::string& relativeFolder) const;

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
    // Empty when missing or refused; refused tells which. Cached.
    std::string locate(const std::string& relativePath, bool& refused) const;
    // The same, searched on disk.
    std::string search(const std::string& relativePath, bool& refused) const;
    bool readWhole(const std::string& relativePath, std::string& out) const;

    std::unique_ptr<ResourceSource> source_;
    bool archive_ = false;
    std::vector<std::string> searchPaths_;
    mutable ResolvedPathCache resolvedPaths_;
    mutable size_t uncachedLookups_ = 0;
};

} // namespace engine
