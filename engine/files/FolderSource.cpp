/*
 * Serves resources from one folder, judging each name by where it really ends up. The root is
 * stored with its links resolved; locate and listFolder resolve what they find the same way, and
 * insideRoot then compares the two as text. A name from locate goes to read, which checks it
 * against the root again because callers hold such names for later use.
 */
#include "engine/files/FolderSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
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

std::unique_ptr<FolderSource> FolderSource::open(const std::string& dir) {
    // The root must be stored resolved: under a root reached through a link, every resolved file
    // name would otherwise fail the prefix test in insideRoot.
    const std::string real = dir.empty() ? std::string() : resolved(dir);
    if (real.empty() || !isFolder(real)) return nullptr;
    return std::unique_ptr<FolderSource>(new FolderSource(real));
}

bool FolderSource::insideRoot(const std::string& absolutePath) const {
    if (absolutePath.compare(0, root_.size(), root_) != 0) return false;
    if (absolutePath.size() == root_.size()) return true;
    // A matching prefix must end at a component: with root "/srv/res", "/srv/res2/a" matches the
    // first 8 characters but has '2' next, so it is outside. Only the root "/" ends in a slash
    // itself.
    return root_.back() == '/' || absolutePath[root_.size()] == '/';
}

std::string FolderSource::locate(const std::string& relativePath, bool& refused) const {
    refused = false;
    const std::string real = resolved(root_ + "/" + relativePath);
    // Nothing to resolve, a dangling link included, counts as missing and leaves refused false.
    if (real.empty()) return std::string();
    if (!insideRoot(real)) {
        Log::warningOnce(formatString("FileUtils: refused path '%s' (a link leads outside the resource root)",
                                      relativePath.c_str()));
        refused = true;
        return std::string();
    }
    return isRegularFile(real) ? real : std::string();
}

bool FolderSource::read(const std::string& located, std::string& out, std::string& error) const {
    out.clear();
    if (!insideRoot(located) || !isRegularFile(located)) {
        error = "not a file of the resource folder";
        return false;
    }
    std::ifstream in(located, std::ios::binary);
    if (in) out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || (!in.good() && !in.eof())) {
        out.clear();
        error = "cannot be read";
        return false;
    }
    return true;
}

std::vector<std::string> FolderSource::listFolder(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const std::string dir = resolved(folder.empty() ? root_ : root_ + "/" + folder);
    if (dir.empty() || !insideRoot(dir)) return names;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string real = resolved(it->path().string());
        // The link's target decides whether an entry counts, but the entry's own name is listed,
        // since that is what a caller can ask for.
        if (!real.empty() && insideRoot(real) && isRegularFile(real)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
