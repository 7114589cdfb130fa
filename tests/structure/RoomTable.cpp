/*
 * Turns a markdown table into two maps, one from a room to the rooms it may include and one from a
 * folder, file or header pattern to its room. read fills both and checks them; the lookups then
 * only search them, so they are meaningful after a read that returned true. Path lookups prefer
 * the longest entry, while header lookups take the first match in key order.
 */
#include "structure/RoomTable.h"

#include <sstream>

namespace {

// Backticks go with the blanks, and \r is included so that text with CRLF line ends reads the
// same.
std::string trim(const std::string& text) {
    const char* space = " \t\r`";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The cells of a markdown table row, trimmed; empty for any other line.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    const std::string row = trim(line);
    // The size check matters for a lone "|", which is both front and back and would make size() -
    // 2 wrap around.
    if (row.size() < 2 || row.front() != '|' || row.back() != '|') return cells;
    std::stringstream in(row.substr(1, row.size() - 2));
    std::string cell;
    while (std::getline(in, cell, '|')) cells.push_back(trim(cell));
    return cells;
}

std::vector<std::string> listOf(const std::string& cell) {
    std::vector<std::string> items;
    std::stringstream in(cell);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Trimming the whole cell leaves inner backticks: "`src/`, `src/high/One.h`" arrives as
        // "src/`, `src/high/One.h", and this second trim cleans the items.
        item = trim(item);
        if (!item.empty() && item != "—" && item != "-") items.push_back(item);
    }
    return items;
}

bool isRule(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells)
        if (cell.find_first_not_of("-: ") != std::string::npos) return false;
    return !cells.empty();
}

} // namespace

// On false the maps keep the rows read so far; on true the error text is left untouched.
bool RoomTable::read(const std::string& markdown, std::string& error) {
    mayInclude_.clear();
    places_.clear();
    std::stringstream in(markdown);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = cellsOf(line);
        if (!inTable) {
            inTable = cells == std::vector<std::string>{"room", "folders", "may include"};
            continue;
        }
        // The first line that is not a row ends the table, so later tables are ignored.
        if (cells.empty()) break;
        if (isRule(cells)) continue;
        if (cells.size() != 3) {
            error = "a row of the room table has " + std::to_string(cells.size()) + " cells: " + line;
            return false;
        }
        const std::string& room = cells[0];
        if (mayInclude_.count(room)) {
            error = "the room table names " + room + " twice";
            return false;
        }
        // Creates the entry even when the list is empty; the duplicate check and the check of
        // names below rely on every room having one.
        std::set<std::string>& allowed = mayInclude_[room];
        for (const std::string& other : listOf(cells[2])) allowed.insert(other);
        for (const std::string& place : listOf(cells[1])) places_[place] = room;
    }
    if (mayInclude_.empty()) {
        error = "no table with the header | room | folders | may include |";
        return false;
    }
    // Done after the last row, so a room may name one whose row comes later.
    for (const auto& [room, allowed] : mayInclude_) {
        for (const std::string& other : allowed) {
            if (!mayInclude_.count(other)) {
                error = room + " may include " + other + ", which is no room of the table";
                return false;
            }
        }
    }
    return true;
}

std::string RoomTable::roomOf(const std::string& relativePath) const {
    std::string room;
    size_t longest = 0;
    for (const auto& [place, owner] : places_) {
        // The closing slash is part of the comparison, so src/low/ does not hold src/lowest/a.cpp.
        const bool folder = !place.empty() && place.back() == '/';
        const bool holds = folder ? relativePath.compare(0, place.size(), place) == 0 : relativePath == place;
        if (holds && place.size() > longest) {
            longest = place.size();
            room = owner;
        }
    }
    return room;
}

std::string RoomTable::roomOfLibraryHeader(const std::string& name) const {
    for (const auto& [place, owner] : places_) {
        if (place.size() < 3 || place.front() != '<' || place.back() != '>') continue;
        const std::string pattern = place.substr(1, place.size() - 2);
        const size_t star = pattern.find('*');
        if (star == std::string::npos) {
            if (name == pattern) return owner;
            continue;
        }
        const std::string head = pattern.substr(0, star);
        const std::string tail = pattern.substr(star + 1);
        // The length check stops head and tail from overlapping: for <lib*b.h>, the name lib.h
        // starts with "lib" and ends with "b.h", but its 5 characters are fewer than the 6 needed.
        if (name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            return owner;
    }
    return std::string();
}

// Only direct permission counts: what an allowed room may itself include is not passed on.
bool RoomTable::allows(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    const auto found = mayInclude_.find(from);
    return found != mayInclude_.end() && found->second.count(to) != 0;
}

std::vector<std::string> RoomTable::rooms() const {
    std::vector<std::string> names;
    for (const auto& entry : mayInclude_) names.push_back(entry.first);
    return names;
}
