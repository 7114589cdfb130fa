#pragma once
// A fresh resource folder for one test: FileUtils points at it while it lives,
// and the previous root comes back (when it still exists) afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/FileUtils.h"

class TempResourceRoot {
public:
    explicit TempResourceRoot(const std::string& label) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vorod-" + label + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
        previous_ = engine::FileUtils::getInstance().getResourceRoot();
        active_ = engine::FileUtils::getInstance().setResourceRoot(path_.string());
    }
    ~TempResourceRoot() {
        if (!previous_.empty() && std::filesystem::is_directory(previous_))
            engine::FileUtils::getInstance().setResourceRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempResourceRoot(const TempResourceRoot&) = delete;
    TempResourceRoot& operator=(const TempResourceRoot&) = delete;

    // False when FileUtils refused the folder.
    bool isActive() const { return active_; }
    const std::filesystem::path& path() const { return path_; }

    void writeFile(const std::string& relativePath, const std::string& text) const {
        const std::filesystem::path file = path_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
    std::string previous_;
    bool active_ = false;
};
