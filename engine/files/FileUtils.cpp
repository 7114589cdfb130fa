#include "engine/files/FileUtils.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Absolute path with every symbolic link resolved; empty when it does not exist.
std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer)) return std::string();
    return std::string(buffer);
}

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils files;
    return files;
}

bool FileUtils::setResourceRoot(const std::string& dir) {
    const std::string real = dir.empty() ? std::string() : resolved(dir);
    if (real.empty() || !isFolder(real)) {
        Log::error(formatString("FileUtils: resource root '%s' is not a folder", dir.c_str()));
        return false;
    }
    root_ = real;
    searchPaths_.clear();
    resolvedPaths_.clear();
    return true;
}

bool FileUtils::addSearchPath(const std::string& subdir) {
    if (!isAcceptable(subdir)) return false;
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
    if (!why && root_.empty()) why = "asked for before a resource root was set";
    if (!why) return true;
    Log::warningOnce(formatString("FileUtils: refused path '%s' (%s)", relativePath.c_str(), why));
    return false;
}

bool FileUtils::insideRoot(const std::string& absolutePath) const {
    if (absolutePath.compare(0, root_.size(), root_) != 0) return false;
    if (absolutePath.size() == root_.size()) return true;
    return root_.back() == '/' || absolutePath[root_.size()] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& relativePath) const {
    bool refused = false;
    return locate(relativePath, refused);
}

std::string FileUtils::locate(const std::string& relativePath, bool& refused) const {
    if (const ResolvedPathCache::Answer* known = resolvedPaths_.find(relativePath)) {
        refused = known->refused;
        return known->fullPath;
    }
    ++uncachedLookups_;
    const std::string found = search(relativePath, refused);
    return resolvedPaths_.remember(relativePath, {found, refused}).fullPath;
}

std::string FileUtils::search(const std::string& relativePath, bool& refused) const {
    refused = true;
    if (!isAcceptable(relativePath)) return std::string();
    std::vector<std::string> candidates;
    candidates.reserve(searchPaths_.size() + 1);
    for (const std::string& searchPath : searchPaths_) candidates.push_back(root_ + "/" + searchPath + "/" + relativePath);
    candidates.push_back(root_ + "/" + relativePath);

    for (const std::string& candidate : candidates) {
        const std::string real = resolved(candidate);
        if (real.empty()) continue;
        if (!insideRoot(real)) {
            Log::warningOnce(formatString("FileUtils: refused path '%s' (a link leads outside the resource root)",
                                          relativePath.c_str()));
            return std::string();
        }
        if (isRegularFile(real)) {
            refused = false;
            return real;
        }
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
    std::ifstream in(path, std::ios::binary);
    if (in) out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        Log::warningOnce(formatString("FileUtils: cannot read '%s'", relativePath.c_str()));
        out.clear();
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

std::string FileUtils::findDefaultResourceRoot(const std::string& executableDir, const std::string& sourceDir) {
    for (const std::string& base : {executableDir, sourceDir}) {
        if (base.empty()) continue;
        const std::string candidate = base + "/Resources";
        if (isFolder(candidate)) return resolved(candidate);
    }
    Log::error(formatString("FileUtils: no Resources folder next to '%s' or in '%s'", executableDir.c_str(),
                            sourceDir.c_str()));
    return std::string();
}

} // namespace engine
