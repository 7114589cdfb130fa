/*
 * Validates level JSON, whole level folders and level map points, collecting problems as text
 * lines instead of stopping at the first. checkText does the main work: the helpers above it
 * report missing, mistyped and unknown members, while callbacks given to checkCellList look keys
 * up in the catalogues and gather cells and counts. Those gathered values feed the later steps, so
 * the shooter's colours and the bubble list must be read before the tiles and the goal.
 * checkLevelFolder runs checkText on each numbered file and then compares the file numbers with
 * the level map. Only checks that cannot go on without a value return early.
 */
#include "content/LevelChecker.h"

#include <algorithm>
#include <regex>
#include <utility>

#include "content/DownVorod.h"
#include "content/JsonFields.h"
#include "content/LevelPapasData.h"
#include "content/MapGuankaData.h"
#include "content/NewBData.h"
#include "content/NumberedName.h"
#include "content/UiConfig.h"
#include "content/UpBubble.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

using Value = rapidjson::Value;

namespace {

// Puts the file name in front of each problem line. It keeps references to both the name and the
// output list, so the two must outlive it; the check methods create it on the stack beside their
// own list.
class Report {
public:
    Report(const std::string& file, std::vector<std::string>& out) : file_(file), out_(out) {}
    void add(const std::string& what) { out_.push_back(file_ + ": " + what); }

private:
    const std::string& file_;
    std::vector<std::string>& out_;
};

std::string cellText(int row, int column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

// Tests names only, not presence or type, so a misspelt optional member shows up here although
// nothing else would miss it. The value must already be known to be an object.
void checkMembers(const Value& object, const std::set<std::string>& known, const std::string& at, Report& report) {
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        if (!known.count(name)) report.add(at + ": unknown member \"" + name + "\"");
    }
}

// A required whole number; false (reported) when missing or not one.
bool requireInt(const Value& object, const char* key, const std::string& at, Report& report, int& out) {
    switch (JsonFields::readInt(object, key, out)) {
    case JsonFields::Read::Ok: return true;
    case JsonFields::Read::Missing: report.add(at + ": \"" + key + "\" missing"); return false;
    case JsonFields::Read::WrongType: report.add(at + ": \"" + key + "\" is not a whole number"); return false;
    }
    return false;
}

// After a failure out is empty, because readText clears it first; the cell callbacks rely on this
// to skip the catalogue lookup for a key already reported.
bool requireText(const Value& object, const char* key, const std::string& at, Report& report, std::string& out) {
    switch (JsonFields::readText(object, key, out)) {
    case JsonFields::Read::Ok: return true;
    case JsonFields::Read::Missing: report.add(at + ": \"" + key + "\" missing"); return false;
    case JsonFields::Read::WrongType: report.add(at + ": \"" + key + "\" is not a text"); return false;
    }
    return false;
}

// Null stands for both a missing member and one of the wrong type, and callers treat it as no
// entries. The required flag silences only the missing case; a member that is present but not a
// list is reported either way.
const Value* requireList(const Value& root, const char* key, bool required, Report& report) {
    const auto it = root.FindMember(key);
    if (it == root.MemberEnd()) {
        if (required) report.add(std::string("\"") + key + "\" missing");
        return nullptr;
    }
    if (!it->value.IsArray()) {
        report.add(std::string("\"") + key + "\" is not a list");
        return nullptr;
    }
    return &it->value;
}

// A board position; checkCellList fills row from "x" and column from "y".
struct Cell {
    int row = 0;
    int column = 0;
};

// Entries of one cell list, each checked for its members and its cell.
template <class OnEntry>
void checkCellList(const Value* list, const char* name, const std::set<std::string>& members, Report& report,
                   OnEntry onEntry) {
    if (!list) return;
    // Local to one call, so a cell may appear once in each list: a bubble and the tile under it
    // share a cell without a report.
    std::set<std::pair<int, int>> taken;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        const Value& entry = (*list)[i];
        if (!entry.IsObject()) {
            report.add(at + ": not an object");
            continue;
        }
        checkMembers(entry, members, at, report);
        std::string key;
        Cell cell;
        int t = 0;
        bool good = requireText(entry, "key", at, report, key);
        // The read stands left of && on purpose: with good first, an earlier failure would skip
        // the read and its report. This way an entry lacking both "x" and "y" gives two lines.
        good = requireInt(entry, "x", at, report, cell.row) && good;
        good = requireInt(entry, "y", at, report, cell.column) && good;
        good = requireInt(entry, "T", at, report, t) && good;
        // Checked only when each read worked, since a failed one leaves 0 in the cell, and that
        // would be judged as a real position.
        if (good && !LevelPapasData::isCellInGrid(cell.row, cell.column)) {
            report.add(at + ": cell " + cellText(cell.row, cell.column) + " is outside the grid");
            good = false;
        }
        // insert gives false in second when the cell is already in the set. The first entry keeps
        // the cell and each later one is reported; cells outside the grid never get in.
        if (good && !taken.insert({cell.row, cell.column}).second) {
            report.add(at + ": cell " + cellText(cell.row, cell.column) + " is already used in \"" + name + "\"");
            good = false;
        }
        // Called for bad entries too, so that their key is still checked. The callback must look
        // at good before it uses the cell.
        onEntry(entry, at, key, cell, good);
    }
}

} // namespace

// Copies what the tables hold at the time of the call. GetDownDate does not read the file itself,
// so DownVorod::initData must have run before; otherwise lowerKeys is empty and each tile key in a
// level is reported as unknown.
LevelChecker::Catalogues LevelChecker::fromLoadedTables() {
    Catalogues catalogues;
    for (const BUBBLE_DATA& record : NewBData::SharedBubbleDate()->GetBubbleDate()) {
        // emplace leaves an existing entry alone, so of two rows with the same key the first
        // counts, as in LevelObjectTable::byKey.
        catalogues.bubbles.emplace(record.key, record);
    }
    for (const Up_Ddata& record : UpBubble::SharedUpDate()->GetUpDate()) catalogues.upperKeys.insert(record.key);
    for (const Down_Ddata& record : DownVorod::SharedDownDate()->GetDownDate()) {
        catalogues.lowerKeys.insert(record.key);
    }
    for (const GOALMAP& goal : UiConfig::getInstance()->goalMaps) catalogues.goalMapKeys.insert(goal.key);
    return catalogues;
}

std::vector<std::string> LevelChecker::checkText(const std::string& file, const std::string& text) const {
    std::vector<std::string> problems;
    Report report(file, problems);
    rapidjson::Document doc;
    if (!engine::JsonText::parse(doc, text)) {
        // Without a parsed document there is nothing further to check, so this is the file's only
        // line.
        report.add("not JSON (error at byte " + std::to_string(doc.GetErrorOffset()) + ")");
        return problems;
    }
    if (!doc.IsObject()) {
        report.add("the root is not an object");
        return problems;
    }
    const Value& root = doc;
    checkMembers(root, {"ObjChance", "bubble", "sub", "tile", "Star", "LevelType", "BallNumber"}, "level", report);

    // Colours the shooter deals.
    std::set<std::string> chanceKeys;
    if (const Value* chances = requireList(root, "ObjChance", true, report)) {
        if (chances->Empty()) report.add("\"ObjChance\" is empty: the shooter has nothing to deal");
        for (rapidjson::SizeType i = 0; i < chances->Size(); ++i) {
            const std::string at = "ObjChance[" + std::to_string(i) + "]";
            const Value& entry = (*chances)[i];
            if (!entry.IsObject()) {
                report.add(at + ": not an object");
                continue;
            }
            checkMembers(entry, {"Key", "P"}, at, report);
            std::string key;
            int p = 0;
            const bool hasKey = requireText(entry, "Key", at, report, key);
            requireInt(entry, "P", at, report, p);
            // Without a key there is nothing to look up; the missing or mistyped key was reported
            // by requireText.
            if (!hasKey) continue;
            const auto row = catalogues_.bubbles.find(key);
            if (row == catalogues_.bubbles.end()) {
                report.add(at + ": bubble key \"" + key + "\" is not in the bubble catalogue");
            } else if (row->second.animationMode == "1") {
                report.add(at + ": \"" + key + "\" is a gem, which the shooter cannot deal");
            }
            chanceKeys.insert(key);
        }
    }

    // The board.
    std::set<std::pair<int, int>> bubbleCells;
    std::map<std::string, int> keyCount;
    int countedGems = 0;
    checkCellList(requireList(root, "bubble", true, report), "bubble", {"key", "x", "y", "T", "I", "C", "F"}, report,
                  [&](const Value& entry, const std::string& at, const std::string& key, const Cell& cell, bool good) {
                      int flag = 0;
                      int colour = 0;
                      std::string cover;
                      const bool flags = requireInt(entry, "I", at, report, flag) &&
                                         requireInt(entry, "C", at, report, colour);
                      const bool hasCover = requireText(entry, "F", at, report, cover);
                      // "N" is accepted without a lookup; any other text must be an upper-object
                      // key.
                      if (hasCover && cover != "N" && !catalogues_.upperKeys.count(cover)) {
                          report.add(at + ": cover \"" + cover + "\" is not in the upper-object catalogue");
                      }
                      // Recorded before the key is looked up, so a bubble with an unknown key
                      // still covers its tile and one wrong name does not bring a second report
                      // from the tile list.
                      if (good) bubbleCells.insert({cell.row, cell.column});
                      if (key.empty()) return;
                      const auto row = catalogues_.bubbles.find(key);
                      if (row == catalogues_.bubbles.end()) {
                          report.add(at + ": bubble key \"" + key + "\" is not in the bubble catalogue");
                          return;
                      }
                      // Counted before the flags test, so a bubble whose "I" or "C" cannot be read
                      // still counts towards a bubble goal.
                      ++keyCount[key];
                      // An unreadable flag or colour is 0 here, which the tests below would
                      // mistake for a value from the file.
                      if (!flags) return;
                      const BUBBLE_DATA& bubble = row->second;
                      if (bubble.animationMode == "1") {
                          if (flag < 0) report.add(at + ": gem flag \"I\" is negative");
                          const int colours = bubble.animationVariantCount;
                          // The range comes from the bubble's catalogue row: with 5 variants, 1 to
                          // 5 pass while 0 and 6 are reported. A row with a count below 1 gives no
                          // range, so the colour is not tested.
                          if (colours >= 1 && (colour < 1 || colour > colours)) {
                              report.add(at + ": gem colour \"C\" " + std::to_string(colour) + " is not 1.." +
                                         std::to_string(colours));
                          }
                          // Only gems with flag 0 count towards a gem goal; one with a positive
                          // flag is accepted but leaves the count unchanged.
                          if (flag == 0) ++countedGems;
                      } else if (flag != 0 || colour != 0) {
                          report.add(at + ": \"" + key + "\" is not a gem but has gem flag or colour (I " +
                                     std::to_string(flag) + ", C " + std::to_string(colour) + ")");
                      }
                  });

    checkCellList(requireList(root, "sub", false, report), "sub", {"key", "x", "y", "T"}, report,
                  [&](const Value&, const std::string& at, const std::string& key, const Cell&, bool) {
                      if (!key.empty() && !catalogues_.upperKeys.count(key)) {
                          report.add(at + ": key \"" + key + "\" is not in the upper-object catalogue");
                      }
                  });

    int tileCount = 0;
    checkCellList(requireList(root, "tile", false, report), "tile", {"key", "x", "y", "T"}, report,
                  [&](const Value&, const std::string& at, const std::string& key, const Cell& cell, bool good) {
                      if (!key.empty() && !catalogues_.lowerKeys.count(key)) {
                          report.add(at + ": key \"" + key + "\" is not in the lower-object catalogue");
                      }
                      // Only tiles with a usable cell are counted and tested for cover, so a tile
                      // outside the grid or on a taken cell cannot help to meet a tile goal.
                      if (!good) return;
                      ++tileCount;
                      if (!bubbleCells.count({cell.row, cell.column})) {
                          report.add(at + ": no bubble covers the tile at " + cellText(cell.row, cell.column) +
                                     ", so it counts as collected at the start");
                      }
                  });

    // Stars and shots.
    const auto star = root.FindMember("Star");
    if (star == root.MemberEnd() || !star->value.IsObject()) {
        report.add("\"Star\" missing or not an object");
    } else {
        checkMembers(star->value, {"star1", "star2", "star3"}, "Star", report);
        int s1 = 0, s2 = 0, s3 = 0;
        // Each threshold is checked, so one report names every bad one.
        const bool good1 = requireInt(star->value, "star1", "Star", report, s1);
        const bool good2 = requireInt(star->value, "star2", "Star", report, s2);
        const bool good3 = requireInt(star->value, "star3", "Star", report, s3);
        const bool good = good1 && good2 && good3;
        // Skipped unless all three were read, since a missing one is 0 and would be reported
        // twice. 100, 200, 300 passes; 100, 100, 300 does not, because equal thresholds are
        // refused.
        if (good && !(s1 > 0 && s1 < s2 && s2 < s3)) {
            report.add("star thresholds " + std::to_string(s1) + ", " + std::to_string(s2) + ", " +
                       std::to_string(s3) + " must rise from above 0");
        }
    }
    int shots = 0;
    // The && keeps a missing "BallNumber", read as 0, from also being reported as leaving no shot.
    if (requireInt(root, "BallNumber", "level", report, shots) && shots < 1) {
        report.add("\"BallNumber\" " + std::to_string(shots) + " leaves no shot");
    }

    // The goal.
    const auto goal = root.FindMember("LevelType");
    if (goal == root.MemberEnd() || !goal->value.IsObject()) {
        report.add("\"LevelType\" missing or not an object");
        return problems;
    }
    checkMembers(goal->value, {"Type", "Number", "Key"}, "LevelType", report);
    int type = 0;
    int number = 0;
    std::string key;
    const bool hasType = requireInt(goal->value, "Type", "LevelType", report, type);
    const bool hasNumber = requireInt(goal->value, "Number", "LevelType", report, number);
    // The checks below need the key. Type and number are read before this return so that their own
    // problems are still listed.
    if (!requireText(goal->value, "Key", "LevelType", report, key)) return problems;
    if (!catalogues_.goalMapKeys.count(key)) report.add("goal key \"" + key + "\" has no \"goalmaps\" entry");
    if (hasNumber && number < 1) report.add("goal number " + std::to_string(number) + " is reached before a shot");
    if (!hasType) return problems;
    switch (type) {
    case 0:
        if (!catalogues_.lowerKeys.count(key)) {
            report.add("tile goal key \"" + key + "\" is not in the lower-object catalogue");
        }
        // tileCount takes in usable tiles whatever their key: a goal of 5 with 4 such tiles is
        // reported.
        if (hasNumber && number > tileCount) {
            report.add("tile goal needs " + std::to_string(number) + " tiles but the level has " +
                       std::to_string(tileCount));
        }
        break;
    case 1:
        if (!catalogues_.bubbles.count(key)) {
            report.add("bubble goal key \"" + key + "\" is not in the bubble catalogue");
        } else if (hasNumber && !chanceKeys.count(key) && number > keyCount[key]) {
            report.add("bubble goal needs " + std::to_string(number) + " \"" + key + "\" but the board has " +
                       std::to_string(keyCount[key]) + " and the shooter deals none");
        }
        break;
    case 2:
        if (!catalogues_.bubbles.count(key)) {
            report.add("gem goal key \"" + key + "\" is not in the bubble catalogue");
        }
        // countedGems covers gems of each key, not just the goal's, and leaves out those with a
        // flag other than 0.
        if (hasNumber && number > countedGems) {
            report.add("gem goal needs " + std::to_string(number) + " gems but the level has " +
                       std::to_string(countedGems) + " with flag 0");
        }
        break;
    default: report.add("goal type " + std::to_string(type) + " is not 0, 1 or 2");
    }
    return problems;
}

std::vector<std::string> LevelChecker::checkLevelFolder(const std::string& folder, int mapPointCount) const {
    std::vector<std::string> problems;
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string pattern = folder + "/Level_%d.json";
    int count = 0;
    std::string name;
    // Starts at 1 and stops at the first number without a file, so count ends as the length of the
    // unbroken run: with files 1, 2 and 4 it is 2.
    while (NumberedName::fill(pattern, count + 1, 1, 1, name) && files.isFileExist(name)) {
        ++count;
        const std::vector<std::string> found = checkText(name, files.getStringFromFile(name));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    if (count == 0) problems.push_back(folder + ": no \"Level_1.json\"");

    // The game counts levels up to the first gap; files past it are never played.
    const std::regex levelName("Level_([0-9]+)\\.json");
    std::vector<std::string> unreachable;
    for (const std::string& file : files.listFolder(folder)) {
        std::smatch match;
        // The whole name must match, so other files in the folder, such as a backup with a further
        // ending, are passed over.
        if (!std::regex_match(file, match, levelName)) continue;
        const std::string digits = match[1].str();
        // Nine digits fit an int, but std::stoi throws on a number beyond its range. Longer
        // numbers are therefore taken as past the gap without converting them.
        if (digits.size() > 9 || std::stoi(digits) > count) unreachable.push_back(file);
    }
    // Sorting makes the report independent of the order in which the folder is listed. It goes by
    // text, so "Level_10.json" comes before "Level_9.json".
    std::sort(unreachable.begin(), unreachable.end());
    for (const std::string& file : unreachable) {
        problems.push_back(folder + "/" + file + ": comes after a gap in the level numbers and is never played");
    }
    // A negative mapPointCount turns this comparison off, for a caller that has no level map to
    // compare with.
    if (mapPointCount >= 0 && mapPointCount != count) {
        problems.push_back(folder + ": " + std::to_string(count) + " levels but the level map has " +
                           std::to_string(mapPointCount) + " points");
    }
    return problems;
}

std::vector<std::string> LevelChecker::checkMapPoints(const std::string& file,
                                                      const std::vector<UserLevelData>& points) {
    std::vector<std::string> problems;
    Report report(file, problems);
    std::set<int> levels;
    for (const UserLevelData& point : points) {
        const std::string at = "level " + std::to_string(point.level);
        if (point.page < 1 || point.page > MapGuankaData::pageCount) {
            report.add(at + ": page " + std::to_string(point.page) + " is not 1.." +
                       std::to_string(MapGuankaData::pageCount));
        }
        if (!levels.insert(point.level).second) report.add(at + ": a second point for the level");
    }
    // With n points the levels must be exactly 1 to n. Points for 1, 2 and 4 give "no point for
    // level 3"; points for 1, 1 and 2 give the second point for level 1 and also the missing level
    // 3.
    for (std::size_t n = 1; n <= points.size(); ++n) {
        if (!levels.count(static_cast<int>(n))) report.add("no point for level " + std::to_string(n));
    }
    return problems;
}
