#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/files/ResourceSource.h"

namespace engine {

// Resources in a folder of the file system. A path whose symbolic links lead
// outside the folder is refused.
class FolderSource : public ResourceSource {
public:
    // Null unless dir is an existing folder.
    static std::unique_ptr<FolderSource> open(const std::string& dir);

    const std::string& location() const override { return root_; }
    std::string locate(const std::string& relativePath, bool& refused) const override;
    bool read(const std::string& located, std::string& out, std::string& error) const override;
    std::vector<std::string> listFolder(const std::string& folder) const override;

private:
    explicit FolderSource(std::string root) : root_(std::move(root)) {}
    bool insideRoot(const std::string& absolutePath) const;

    std::string root_;
};

} // namespace engine
