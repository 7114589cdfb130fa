/*
 * Finds the includes that break a room table. scan gathers the source files below the given
 * folders, sorts them and hands them to scanFile, which looks up the file's room, picks out its
 * include lines and asks the table whether the target's room is allowed. Quoted names go through
 * resolve first, so the room is that of the file found, not of the name as written.
 */
#include "structure/IncludeScanner.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "structure/RoomTable.h"

namespace fs = std::filesystem;

namespace {

// The folders, besides the including file's own, that the build searches.
const char* const kIncludeFolders[] = {"", "Classes", "desktop"};

bool isSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

} // namespace

// The table is held by reference and must outlive the scanner.
IncludeScanner::IncludeScanner(const fs::path& root, const RoomTable& table)
    : root_(fs::weakly_canonical(root)), table_(table) {}

std::string IncludeScanner::Fault::describe() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    if (!include.empty()) text += ": #include " + include;
    return text + ": " + what;
}

std::vector<IncludeScanner::Fault> IncludeScanner::scan(const std::vector<std::string>& topFolders) const {
    std::vector<std::string> files;
    for (const std::string& top : topFolders) {
        const fs::path folder = root_ / top;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root_).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Fault> faults;
    size_t read = 0;
    for (const std::string& file : files) {
        std::vector<Fault> found = scanFile(file);
        faults.insert(faults.end(), found.begin(), found.end());
        ++read;
    }
    filesRead_ = read;
    return faults;
}

std::vector<IncludeScanner::Fault> IncludeScanner::scanFile(const std::string& file) const {
    const std::string from = table_.roomOf(file);
    // Without a room there is nothing to compare with, so the file gives one fault and its
    // includes are not read.
    if (from.empty()) return {Fault{file, 0, "", "in no room of the table"}};

    // Group 1 is the opening mark, group 2 the name. The match starts at the line's beginning, so
    // an include behind // is passed over, but one in an inactive #if branch still counts.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Fault> faults;
    std::ifstream in(root_ / file);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::smatch match;
        if (!std::regex_search(text, match, include)) continue;
        const bool quoted = match[1] == "\"";
        const std::string name = match[2];
        const std::string shown = quoted ? "\"" + name + "\"" : "<" + name + ">";
        std::string to;
        if (quoted) {
            const std::string target = resolve(file, name);
            if (target.empty()) {
                faults.push_back({file, line, shown, "names no file"});
                continue;
            }
            to = table_.roomOf(target);
            if (to.empty()) {
                faults.push_back({file, line, shown, target + " is in no room of the table"});
                continue;
            }
        } else {
            to = table_.roomOfLibraryHeader(name);
            // Unlike a quoted file, a library header may lack a room: <vector> passes unless an
            // entry matches it.
            if (to.empty()) continue;
        }
        if (!table_.allows(from, to)) faults.push_back({file, line, shown, from + " may not include " + to});
    }
    return faults;
}

std::string IncludeScanner::resolve(const std::string& includingFile, const std::string& include) const {
    std::vector<fs::path> candidates{(root_ / includingFile).parent_path() / include};
    for (const char* folder : kIncludeFolders) candidates.push_back(root_ / folder / include);
    // The first existing file wins, so the order matters. From Classes/board/Up.cpp,
    // "play/Level.h" is tried as Classes/board/play/Level.h, then play/Level.h, then found as
    // Classes/play/Level.h.
    for (const fs::path& candidate : candidates) {
        if (fs::is_regular_file(candidate)) return fs::relative(fs::weakly_canonical(candidate), root_).generic_string();
    }
    return std::string();
}
