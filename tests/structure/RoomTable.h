#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

// The rooms of the source tree and which rooms each may include, as the
// table of docs/architecture.md gives them: a markdown table whose header
// row is "| room | folders | may include |". A folder entry ends in "/" and
// holds everything below it; an entry in angle brackets with one "*" holds
// the library headers it matches ("<SDL*.h>"); any other entry is one file.
// Library headers no entry holds belong to no room and may be included
// anywhere. A room may always
// include itself; "—" says it may include no other room. Names and paths
// may stand in backticks.
class RoomTable {
public:
    // False, with the reason, when the text has no such table or a row of
    // it names a room twice or may include a room the table lacks.
    bool read(const std::string& markdown, std::string& error);

    // The room of a path relative to the source root (the longest folder
    // entry that holds it, or its file entry); empty when it has none.
    std::string roomOf(const std::string& relativePath) const;
    // The room of a header included in angle brackets; empty when none.
    std::string roomOfLibraryHeader(const std::string& name) const;
    bool allows(const std::string& from, const std::string& to) const;
    bool hasRoom(const std::string& room) const { return mayInclude_.count(room) != 0; }
    std::vector<std::string> rooms() const;

private:
    std::map<std::string, std::set<std::string>> mayInclude_;
    // Folder or file entry -> room.
    std::map<std::string, std::string> places_;
};
