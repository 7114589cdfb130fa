/*
 * Chooses the kind of source for a path and offers a one-call read on top of locate and read. What
 * a path is on disk decides, not its extension: a folder becomes a FolderSource, and anything else
 * that exists is tried as a zip archive.
 */
#include "engine/files/ResourceSource.h"

#include <sys/stat.h>

#include "engine/files/FolderSource.h"
#include "engine/files/ZipArchiveSource.h"

namespace engine {

std::unique_ptr<ResourceSource> ResourceSource::open(const std::string& path, std::string& error) {
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        error = "does not exist";
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        std::unique_ptr<ResourceSource> folder = FolderSource::open(path);
        if (!folder) error = "cannot be opened";
        return folder;
    }
    std::string why;
    std::unique_ptr<ResourceSource> archive = ZipArchiveSource::openFile(path, why);
    if (!archive) error = "is neither a folder nor a zip archive (" + why + ")";
    return archive;
}

bool ResourceSource::readFile(const std::string& relativePath, std::string& out) const {
    out.clear();
    bool refused = false;
    const std::string located = locate(relativePath, refused);
    std::string error;
    // The refusal flag and the reason are dropped here; the caller learns only that there is no
    // content.
    return !located.empty() && read(located, out, error);
}

} // namespace engine
