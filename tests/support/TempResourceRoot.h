#pragma once
// A fresh resource folder for one test: FileUtils points at it while it lives,
// and the previous root (a folder or an archive) comes back, when it still
// exists, afterwards.
#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "support/TempFolder.h"

class TempResourceRoot {
public:
    explicit TempResourceRoot(const std::string& label) : folder_(label) {
        previous_ = engine::FileUtils::getInstance().getResourceRoot();
        active_ = engine::FileUtils::getInstance().setResourceRoot(folder_.path().string());
    }
    ~TempResourceRoot() {
        if (!previous_.empty() && std::filesystem::exists(previous_))
            engine::FileUtils::getInstance().setResourceRoot(previous_);
    }
    TempResourceRoot(const TempResourceRoot&) = delete;
    TempResourceRoot& operator=(const TempResourceRoot&) = delete;

    // False when FileUtils refused the folder.
    bool isActive() const { return active_; }
    const std::filesystem::path& path() const { return folder_.path(); }

    // FileUtils looks every path up again afterwards, so the file is seen.
    void writeFile(const std::string& relativePath, const std::string& text) const {
        folder_.write(relativePath, text);
        engine::FileUtils::getInstance().forgetLookups();
    }

private:
    TempFolder folder_;
    std::string previous_;
    bool active_ = false;
};
