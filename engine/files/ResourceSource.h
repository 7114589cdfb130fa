#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where the game's resources are read from: a folder or an archive. FileUtils
// checks every path the game passes in (no absolute paths, no "..", no
// backslashes) and tries its search paths; a source only finds and reads.
//
// A located name is the source's own name for one file: an absolute path for
// a folder, the archive's path, "/" and the entry's name for an archive. It is
// stable for as long as the source lives, so caches may key on it.
class ResourceSource {
public:
    // A folder, else a zip archive read as one; null with a reason when path
    // is neither.
    static std::unique_ptr<ResourceSource> open(const std::string& path, std::string& error);

    virtual ~ResourceSource() = default;

    // Whole file at relativePath (a fixed name of the caller's, not checked
    // as FileUtils checks the game's paths); false when missing or unreadable.
    bool readFile(const std::string& relativePath, std::string& out) const;

    // The folder or archive, absolute, symbolic links resolved.
    virtual const std::string& location() const = 0;

    // Located name of the regular file at relativePath (already checked by
    // FileUtils); empty when it does not exist. refused is set, with a log
    // line, when the file would lie outside the source (a link that leads out).
    virtual std::string locate(const std::string& relativePath, bool& refused) const = 0;

    // Whole file by a name locate() returned. False with a reason when it is
    // no file of this source or cannot be read whole.
    virtual bool read(const std::string& located, std::string& out, std::string& error) const = 0;

    // Names of the regular files directly inside folder ("" for the top),
    // sorted; empty when there is no such folder.
    virtual std::vector<std::string> listFolder(const std::string& folder) const = 0;
};

} // namespace engine
