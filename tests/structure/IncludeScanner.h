#pragma once
#include <filesystem>
#include <string>
#include <vector>

class RoomTable;

// Reads every #include of the C++ files (.h, .cpp) below the given top
// folders of a source root and holds each against a room table. A quoted
// include is looked up as the compiler does here: beside the including file,
// then from the root, then from Classes/ and desktop/ (the include folders
// the build gives). Faults: a file in no room, a quoted include that names no
// file, and an include from one room into a room it may not include.
class IncludeScanner {
public:
    struct Fault {
        std::string file;  // relative to the root
        int line = 0;
        std::string include;
        std::string what;  // "board may not include play", "in no room", ...
        std::string describe() const;
    };

    IncludeScanner(const std::filesystem::path& root, const RoomTable& table);

    std::vector<Fault> scan(const std::vector<std::string>& topFolders) const;
    // The includes of one file, checked; the file is relative to the root.
    std::vector<Fault> scanFile(const std::string& file) const;
    // Files read by the last scan.
    size_t filesRead() const { return filesRead_; }

private:
    // The file a quoted include names, relative to the root; empty when none.
    std::string resolve(const std::string& includingFile, const std::string& include) const;

    std::filesystem::path root_;
    const RoomTable& table_;
    mutable size_t filesRead_ = 0;
};
