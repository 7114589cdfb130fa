/*
 * Serves resource files by relative name from the one source that setResourceRoot opens. A name
 * goes through locate, which answers from a cache or runs search; search checks the name, then
 * tries it under each search path before the root, and readWhole hands the path found to the
 * source. Cached answers hold only for the current source and search paths, so the methods that
 * change either clear the cache. The root comes first: until it is set, names and search paths are
 * refused.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/files/FolderSource.h"
#include "engine/files/ZipArchiveSource.h"

namespace engine {

FileUtils& FileUtils::getInstance() {
    static FileUtils files;
    return files;
}

bool FileUtils::setResourceRoot(const std::string& path) {
    std::string error;
    std::unique_ptr<ResourceSource> source = ResourceSource::open(path, error);
    if (!source) {
        Log::error(formatString("FileUtils: resource root '%s' %s", path.c_str(), error.c_str()));
        return false;
    }
    // Tested before the move, which leaves source null. Search paths and cached answers belonged
    // to the former source, so they go with it; a failed open has returned above and leaves the
    // former source in use.
    archive_ = dynamic_cast<ZipArchiveSource*>(source.get()) != nullptr;
    source_ = std::move(source);
    searchPaths_.clear();
    resolvedPaths_.clear();
    return true;
}

const std::string& FileUtils::getResourceRoot() const {
    static const std::string none;
    return source_ ? source_->location() : none;
}

void FileUtils::clearResourceRoot() {
    source_.reset();
    archive_ = false;
    searchPaths_.clear();
    resolvedPaths_.clear();
}

bool FileUtils::addSearchPath(const std::string& subdir) {
    if (!isAcceptable(subdir)) return false;
    // Search adds the slash itself, so "a/b/" is kept as "a/b".
    std::string trimmed = subdir;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed.empty()) return false;
    searchPaths_.push_back(trimmed);
    resolvedPaths_.clear();
    return true;
}

bool FileUtils::isAcceptable(const std::string& relativePath) const {
    const char* why = nullptr;
    if (relativePath.empty()) {
        why = "empty";
    } else if (relativePath.front() == '/') {
        why = "absolute";
    } else if (relativePath.find('\\') != std::string::npos) {
        why = "has a backslash";
    } else if (relativePath.find('\0') != std::string::npos) {
        why = "has a NUL byte";
    } else {
        size_t start = 0;
        // Compares whole segments: "a/../b" is refused at its second segment, from 2 to 4, while
        // "a..b" is one segment and passes. After a trailing slash start equals the size, where
        // compare still accepts an empty segment.
        while (start <= relativePath.size()) {
            size_t end = relativePath.find('/', start);
            if (end == std::string::npos) end = relativePath.size();
            if (relativePath.compare(start, end - start, "..") == 0) {
                why = "climbs out with '..'";
                break;
            }
            start = end + 1;
        }
    }
    // This check is what lets search use source_ without testing it.
    if (!why && !source_) why = "asked for before a resource root was set";
    if (!why) return true;
    Log::warningOnce(formatString("FileUtils: refused path '%s' (%s)", relativePath.c_str(), why));
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& relativePath) const {
    bool refused = false;
    return locate(relativePath, refused);
}

std::string FileUtils::locate(const std::string& relativePath, bool& refused) const {
    // Misses and refusals are remembered as well as hits, so a file added later under a name
    // already asked for may go unseen until the cache is cleared.
    if (const ResolvedPathCache::Answer* known = resolvedPaths_.find(relativePath)) {
        refused = known->refused;
        return known->fullPath;
    }
    ++uncachedLookups_;
    const std::string found = search(relativePath, refused);
    return resolvedPaths_.remember(relativePath, {found, refused}).fullPath;
}

std::string FileUtils::search(const std::string& relativePath, bool& refused) const {
    // Covers the early return below; a search that runs through all candidates without a match
    // sets it to false at the end.
    refused = true;
    if (!isAcceptable(relativePath)) return std::string();
    std::vector<std::string> candidates;
    candidates.reserve(searchPaths_.size() + 1);
    for (const std::string& searchPath : searchPaths_) candidates.push_back(searchPath + "/" + relativePath);
    candidates.push_back(relativePath);

    // The first match wins, in the order the search paths were added: with "hd" added, "a.png" is
    // tried as "hd/a.png" and then as "a.png". One refused candidate ends the search, even if a
    // later one would be found.
    for (const std::string& candidate : candidates) {
        const std::string found = source_->locate(candidate, refused);
        if (refused) return std::string();
        if (!found.empty()) return found;
    }
    refused = false;
    return std::string();
}

bool FileUtils::isFileExist(const std::string& relativePath) const {
    return !fullPathForFilename(relativePath).empty();
}

bool FileUtils::readWhole(const std::string& relativePath, std::string& out) const {
    out.clear();
    bool refused = false;
    const std::string path = locate(relativePath, refused);
    if (path.empty()) {
        if (!refused) Log::warningOnce(formatString("FileUtils: missing file '%s'", relativePath.c_str()));
        return false;
    }
    std::string error;
    if (!source_->read(path, out, error)) {
        Log::warningOnce(formatString("FileUtils: cannot read '%s': %s", relativePath.c_str(), error.c_str()));
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& relativePath) const {
    std::string text;
    readWhole(relativePath, text);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& relativePath) const {
    std::string bytes;
    if (!readWhole(relativePath, bytes)) return {};
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<unsigned char> FileUtils::getDataFromFullPath(const std::string& fullPath) const {
    std::string bytes;
    // Preset for the case without a source, where the test below stops before read can fill it in.
    std::string error = "asked for before a resource root was set";
    if (!source_ || !source_->read(fullPath, bytes, error)) {
        Log::warningOnce(formatString("FileUtils: cannot read '%s': %s", fullPath.c_str(), error.c_str()));
        return {};
    }
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<std::string> FileUtils::listFolder(const std::string& relativeFolder) const {
    if (!source_) return {};
    // isAcceptable refuses an empty name, so an empty folder skips it and goes to the source as it
    // is.
    if (!relativeFolder.empty() && !isAcceptable(relativeFolder)) return {};
    return source_->listFolder(relativeFolder);
}

std::string FileUtils::findDefaultResourceRoot(const std::string& executableDir, const std::string& sourceDir) {
    for (const std::string& base : {executableDir, sourceDir}) {
        if (base.empty()) continue;
        const std::string candidate = base + "/Resources";
        // The executable's folder is tried before the source folder, and a candidate counts only
        // if FolderSource can open it.
        if (auto folder = FolderSource::open(candidate)) return folder->location();
    }
    Log::error(formatString("FileUtils: no Resources folder next to '%s' or in '%s'", executableDir.c_str(),
                            sourceDir.c_str()));
    return std::string();
}

} // namespace engine
