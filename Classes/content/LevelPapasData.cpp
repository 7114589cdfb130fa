/*
 * Turns one level's JSON file into the lists and numbers of a single shared object. loadFile
 * reads, parses and checks the root before it writes to a member, then fills the four lists and
 * after them the plain numbers. Each list entry is built in a local record and appended only once
 * its checks have passed, so a rejected entry leaves no trace in its list. Bad list entries are
 * dropped, while a shot or goal count that is too low is raised to its minimum.
 */
#include "content/LevelPapasData.h"

#include <initializer_list>
#include <set>
#include <utility>

#include "content/JsonFields.h"
#include "content/NumberedName.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

using engine::FileUtils;
using engine::Log;
using Value = rapidjson::Value;

namespace {

// Hands out the pointer itself by reference, so getInstance can fill and destroyInstance can clear
// the same variable.
LevelPapasData*& instanceSlot() {
    static LevelPapasData* instance = nullptr;
    return instance;
}

using IntField = std::pair<const char*, int*>;

// False (logged) when a member is present but not a whole 32-bit number.
bool readInts(const Value& element, const std::string& at, std::initializer_list<IntField> fields) {
    // The loop goes on after a bad member, so one load logs every wrong number of the entry. Only
    // WrongType rejects: an entry without "T" is kept with T at 0.
    bool good = true;
    for (const IntField& field : fields) {
        if (JsonFields::readInt(element, field.first, *field.second) == JsonFields::Read::WrongType) {
            Log::warning(at + ": \"" + field.first + "\" is not a whole number; entry skipped");
            good = false;
        }
    }
    return good;
}

// False (logged) when the key member is missing or not a text.
bool readKey(const Value& element, const char* member, const std::string& at, std::string& out) {
    if (JsonFields::readText(element, member, out) != JsonFields::Read::Ok) {
        Log::warning(at + ": no text \"" + member + "\"; entry skipped");
        return false;
    }
    return true;
}

// Cells already taken in one list; a second entry for a cell is dropped.
class CellSet {
public:
    // A true result also claims the cell, so callers ask last, when nothing else can reject the
    // entry. Otherwise a bad entry at (3, 4) would block a later good one there.
    bool accept(int row, int column, const std::string& at) {
        if (!LevelPapasData::isCellInGrid(row, column)) {
            Log::warning(at + ": cell (" + std::to_string(row) + ", " + std::to_string(column) +
                         ") is outside the grid; entry skipped");
            return false;
        }
        // insert tests and claims in one call: its second value is false when the pair was already
        // present. The first entry in file order therefore wins.
        if (!taken_.insert({row, column}).second) {
            Log::warning(at + ": cell (" + std::to_string(row) + ", " + std::to_string(column) +
                         ") is already used; entry skipped");
            return false;
        }
        return true;
    }

private:
    std::set<std::pair<int, int>> taken_;
};

// The place name handed to read looks like "Level/Level_3.json: bubble[2]". The index counts from
// 0 and includes skipped elements, so it matches the position in the file.
template <class Reader>
void forEachEntry(const Value& root, const char* member, const std::string& where, Reader read) {
    const Value* list = JsonFields::array(root, member, where);
    if (!list) return;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const std::string at = where + ": " + member + "[" + std::to_string(i) + "]";
        const Value& element = (*list)[i];
        if (!element.IsObject()) {
            Log::warning(at + " is not an object; skipped");
            continue;
        }
        read(element, at);
    }
}

// The cell set lives for one call, so "sub" and "tile" may each use a cell that the other list or
// "bubble" also uses.
template <class Record>
void readCellList(const Value& root, const char* member, const std::string& where, std::vector<Record>& out) {
    out.clear();
    CellSet cells;
    forEachEntry(root, member, where, [&](const Value& element, const std::string& at) {
        Record record;
        if (!readKey(element, "key", at, record.key)) return;
        if (!readInts(element, at, {{"x", &record.x}, {"y", &record.y}, {"T", &record.T}})) return;
        if (!cells.accept(record.x, record.y, at)) return;
        out.push_back(record);
    });
}

} // namespace

LevelPapasData* LevelPapasData::getInstance() {
    LevelPapasData*& instance = instanceSlot();
    if (!instance) instance = new LevelPapasData();
    return instance;
}

// Pointers obtained earlier are dead after this. Deleting null does nothing, so a call before the
// first getInstance, or a second call, is harmless.
void LevelPapasData::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

bool LevelPapasData::isCellInGrid(int row, int column) {
    if (row < 0 || row >= gridRows || column < 0) return false;
    // Odd rows are one cell shorter: (2, 10) is inside, (3, 10) is not.
    return column < (row % 2 == 0 ? gridColumns : gridColumns - 1);
}

// Level 7 gives "Level/Level_7.json".
std::string LevelPapasData::fileNameOf(int level) {
    std::string path;
    NumberedName::fill(fileFormat, level, 1, 1, path);
    return path;
}

// The result of loadFile is dropped; a caller that must know whether the level changed calls
// loadFile itself.
void LevelPapasData::InitLveleData(int level) { loadFile(fileNameOf(level)); }

bool LevelPapasData::loadFile(const std::string& path) {
    const std::string text = FileUtils::getInstance().getStringFromFile(path);
    rapidjson::Document doc;
    if (text.empty() || !JsonFields::parse(text, doc, path)) return false;
    if (!doc.IsObject()) {
        Log::warning(path + ": the root is not an object; the previous level is kept");
        return false;
    }
    const Value& root = doc;

    // No return false follows this point. A new check that can refuse the whole file belongs above
    // it, or the previous level would be half overwritten.
    chanceList.clear();
    forEachEntry(root, "ObjChance", path, [&](const Value& element, const std::string& at) {
        ObjChance chance;
        if (!readKey(element, "Key", at, chance.Key)) return;
        if (!readInts(element, at, {{"P", &chance.P}})) return;
        chanceList.push_back(chance);
    });

    bubbleList.clear();
    CellSet bubbleCells;
    forEachEntry(root, "bubble", path, [&](const Value& element, const std::string& at) {
        LEVELDATA cell;
        if (!readKey(element, "key", at, cell.key)) return;
        if (!readInts(element, at,
                      {{"x", &cell.x}, {"y", &cell.y}, {"T", &cell.T}, {"I", &cell.I}, {"C", &cell.C}})) {
            return;
        }
        // A cover is an extra: without a usable "F" the bubble stands uncovered.
        if (JsonFields::readText(element, "F", cell.F) != JsonFields::Read::Ok) {
            Log::warning(at + ": no text \"F\"; no cover");
            cell.F = "N";
        }
        if (!bubbleCells.accept(cell.x, cell.y, at)) return;
        bubbleList.push_back(cell);
    });

    readCellList(root, "sub", path, subList);
    readCellList(root, "tile", path, tileList);

    // Cleared first, so a file without "Star" does not keep the previous level's thresholds.
    star1 = star2 = star3 = 0;
    if (const Value* star = JsonFields::object(root, "Star", path)) {
        const std::string at = path + ": Star";
        star1 = JsonFields::integer(*star, "star1", at);
        star2 = JsonFields::integer(*star, "star2", at);
        star3 = JsonFields::integer(*star, "star3", at);
    }
    levelType = goalNumber = 0;
    goalKey.clear();
    if (const Value* goal = JsonFields::object(root, "LevelType", path)) {
        const std::string at = path + ": LevelType";
        levelType = JsonFields::integer(*goal, "Type", at);
        goalNumber = JsonFields::integer(*goal, "Number", at);
        goalKey = JsonFields::text(*goal, "Key", at);
    }
    // A goal of nothing would win the level at its first frame.
    goalNumber = JsonFields::atLeast(goalNumber, 1, path + ": LevelType", "Number");
    ballNumber = JsonFields::integer(root, "BallNumber", path);
    if (ballNumber < kFewestShots) {
        Log::warning(path + ": \"BallNumber\" " + std::to_string(ballNumber) + " leaves no shot; the level opens with " +
                     std::to_string(kFewestShots));
        ballNumber = kFewestShots;
    }
    return true;
}
