#pragma once
#include <string>
#include <vector>

#include "content/LevelRecords.h"

// The content of the most recently loaded level file. Readers take the
// members directly; only InitLveleData writes them.
//
// A file that is missing, is not JSON or whose root is not an object changes
// nothing, so the previous level stays. Otherwise every list is emptied and
// refilled and every number rewritten (a missing list is empty, a missing
// number 0). Entries the board could not use are skipped with a log line:
// an element that is not an object, a missing or non-text key, a number
// member that is not a whole 32-bit number, a cell outside the grid, and a
// second entry for a cell its list already holds. A "BallNumber" below
// kFewestShots (missing included) is raised to it with a log line, so the
// level can be played and lost rather than won without a shot.
class LevelPapasData {
public:
    static constexpr int kFewestShots = 1;
    static constexpr const char* fileFormat = "Level/Level_%d.json";
    static constexpr int gridRows = 200;
    static constexpr int gridColumns = 11;

    static LevelPapasData* getInstance();
    // Shutdown and tests; the next getInstance starts empty.
    static void destroyInstance();

    // The resource path of a level's file.
    static std::string fileNameOf(int level);
    void InitLveleData(int level);
    // The same for a resource-relative path; false when nothing changed.
    bool loadFile(const std::string& path);

    // Inside the board: rows 0..199, 11 cells in even rows, 10 in odd rows.
    static bool isCellInGrid(int row, int column);

    std::vector<LEVELDATA> bubbleList;
    std::vector<DOWNDATA> tileList;
    std::vector<UPATA> subList;
    std::vector<ObjChance> chanceList;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int levelType = 0;
    int goalNumber = 0;
    std::string goalKey;
    int ballNumber = 0;

private:
    LevelPapasData() = default;
};
