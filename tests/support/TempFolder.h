#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the system temp folder for one test, removed with
// everything in it when the helper goes. The label names the folder, so a
// folder left behind by a crash says which test made it.
class TempFolder {
public:
    explicit TempFolder(const std::string& label = "test") {
        static std::atomic<int> count{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vorod-" + label + "-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& relativePath) const { return (path_ / relativePath).string(); }

    // Writes (or overwrites) a file, making its folders; gives its full path.
    std::string write(const std::string& relativePath, const std::string& bytes) const {
        const std::filesystem::path file = path_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file.string();
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};
