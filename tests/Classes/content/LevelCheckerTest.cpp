/*
 * Runs LevelChecker over level texts built in memory, a folder of written level files and
 * hand-made map points. The helpers assemble a level from JSON pieces, so a case can swap one
 * piece and look for the problem line it causes. A problem is matched by part of its text, because
 * one fault may lead to several lines. The catalogues are small and fixed, which makes the known
 * keys and the gem colour range independent of the shipped tables.
 */
#include "ContentFixture.h"

#include "content/LevelChecker.h"

namespace {

// The keys are chosen for the fault cases. "cat" has a goal map entry but no bubble, so a bubble
// goal on it passes the first lookup and fails the second. "fog", "moon", "pink" and "blue" appear
// nowhere here and must be reported as unknown.
LevelChecker::Catalogues fixtureCatalogues() {
    LevelChecker::Catalogues catalogues;
    BUBBLE_DATA red;
    red.key = "red";
    catalogues.bubbles["red"] = red;
    BUBBLE_DATA gem;
    gem.key = "gem";
    gem.animationMode = "1";
    // Six variants match the colour range 1..6 in the expected message: the good level uses colour
    // 3, and the fault case uses 7.
    gem.animationVariantCount = 6;
    gem.kind = BubbleKind::Gem;
    catalogues.bubbles["gem"] = gem;
    catalogues.upperKeys = {"cloud"};
    catalogues.lowerKeys = {"star"};
    catalogues.goalMapKeys = {"red", "star", "cat", "gem"};
    return catalogues;
}

// Chance entries spell this member "Key" with a capital, unlike board cells; the lower-case
// spelling is one of the fault cases.
const char* kChance = R"([{"Key": "red", "P": 1}])";

// A good level; each case below replaces one piece of it.
std::string level(const std::string& chance = kChance,
                  const std::string& bubbles = R"([{"key": "red", "x": 0, "y": 0, "T": 0, "I": 0, "C": 0, "F": "N"},
                    {"key": "gem", "x": 0, "y": 1, "T": 0, "I": 0, "C": 3, "F": "cloud"}])",
                  const std::string& tiles = R"([{"key": "star", "x": 0, "y": 0, "T": 0}])",
                  const std::string& goal = R"({"Type": 0, "Number": 1, "Key": "star"})",
                  const std::string& stars = R"({"star1": 10, "star2": 20, "star3": 30})", int shots = 20) {
    // The pieces are pasted in unescaped and unchecked, so a case can pass a wrong type or a
    // broken entry. By default the goal wants one "star" tile, and the tile list holds one at (0,
    // 0) under the red bubble.
    return "{\"ObjChance\": " + chance + ", \"bubble\": " + bubbles + ", \"sub\": [], \"tile\": " + tiles +
           ", \"Star\": " + stars + ", \"LevelType\": " + goal + ", \"BallNumber\": " + std::to_string(shots) + "}";
}

std::string bubble(const std::string& members) {
    // The red bubble comes first, so the added entry has index 1, as in the expected "bubble[1]",
    // and an entry at (0, 0) meets a cell already taken.
    return R"([{"key": "red", "x": 0, "y": 0, "T": 0, "I": 0, "C": 0, "F": "N"}, )" + members + "]";
}

// The good board plus one more cell.
std::string withCell(const std::string& cell, const std::string& tiles = "[]",
                     const std::string& goal = R"({"Type": 1, "Number": 1, "Key": "red"})") {
    // The default goal is one red bubble, which the board already holds. The default goal of
    // level() would need a tile, and here the tile list is normally empty.
    return level(kChance, bubble(cell), tiles, goal);
}

// The column x is passed as text so that a case can write 1.5, which an int parameter could not
// carry. The flag becomes "I", the colour "C" and the cover "F".
std::string cell(const char* key, const char* x, int y, int flag, int colour, const char* cover) {
    return std::string("{\"key\": \"") + key + "\", \"x\": " + x + ", \"y\": " + std::to_string(y) +
           ", \"T\": 0, \"I\": " + std::to_string(flag) + ", \"C\": " + std::to_string(colour) + ", \"F\": \"" +
           cover + "\"}";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

} // namespace

TEST(LevelCheckerTest, AGoodLevelHasNoProblems) {
    const LevelChecker checker(fixtureCatalogues());
    // The path only labels the problem lines; the level itself comes from the second argument, and
    // no file is written.
    const std::vector<std::string> problems = checker.checkText("Level/Level_1.json", level());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(LevelCheckerTest, EachFaultGivesItsOwnLine) {
    // Rows run from x 0, and 200 is the first x outside the grid. An odd row such as x 1 ends at y
    // 9, so (1, 10) is refused. The gem goal case places a gem with flag 1, which does not count:
    // the message reports 0 gems with flag 0.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"[1]", "the root is not an object"},
        {"{\"bubble\": [", "not JSON"},
        {level("[]"), "\"ObjChance\" is empty"},
        {level(R"([{"Key": "blue", "P": 1}])"), "bubble key \"blue\" is not in the bubble catalogue"},
        {level(R"([{"Key": "gem", "P": 1}])"), "is a gem, which the shooter cannot deal"},
        {level(R"([{"key": "red", "P": 1}])"), "unknown member \"key\""},
        {withCell(cell("pink", "1", 0, 0, 0, "N")), "bubble key \"pink\""},
        {withCell(cell("red", "200", 0, 0, 0, "N")), "cell (200, 0) is outside the grid"},
        {withCell(cell("red", "1", 10, 0, 0, "N")), "cell (1, 10) is outside the grid"},
        {withCell(cell("red", "0", 0, 0, 0, "N")), "cell (0, 0) is already used in \"bubble\""},
        {withCell(cell("red", "1", 0, 1, 0, "N")), "is not a gem but has gem flag or colour"},
        {withCell(cell("gem", "1", 0, 0, 7, "N")), "gem colour \"C\" 7 is not 1..6"},
        {withCell(cell("gem", "1", 0, -1, 2, "N")), "gem flag \"I\" is negative"},
        {withCell(cell("red", "1", 0, 0, 0, "fog")), "cover \"fog\""},
        {withCell(cell("red", "1.5", 0, 0, 0, "N")), "\"x\" is not a whole number"},
        {withCell(R"({"key": "red", "x": 1, "y": 0, "T": 0, "C": 0, "F": "N"})"), "\"I\" missing"},
        {withCell("7"), "bubble[1]: not an object"},
        {level(kChance, "{}"), "\"bubble\" is not a list"},
        {withCell(cell("red", "1", 0, 0, 0, "N"), R"([{"key": "star", "x": 5, "y": 5, "T": 0}])"),
         "no bubble covers the tile at (5, 5)"},
        {withCell(cell("red", "1", 0, 0, 0, "N"), R"([{"key": "moon", "x": 0, "y": 0, "T": 0}])"),
         "key \"moon\" is not in the lower-object catalogue"},
        {withCell(cell("red", "1", 0, 0, 0, "N"),
                  R"([{"key": "star", "x": 0, "y": 0, "T": 0}, {"key": "star", "x": 0, "y": 0, "T": 0}])"),
         "already used in \"tile\""},
        {withCell(cell("red", "1", 0, 0, 0, "N"), "[]", R"({"Type": 0, "Number": 1, "Key": "star"})"),
         "tile goal needs 1 tiles but the level has 0"},
        {withCell(cell("red", "1", 0, 0, 0, "N"), "[]", R"({"Type": 0, "Number": 0, "Key": "moon"})"),
         "goal key \"moon\" has no \"goalmaps\" entry"},
        {withCell(cell("red", "1", 0, 0, 0, "N"), "[]", R"({"Type": 1, "Number": 1, "Key": "cat"})"),
         "bubble goal key \"cat\" is not in the bubble catalogue"},
        {withCell(cell("gem", "1", 0, 1, 2, "N"), "[]", R"({"Type": 2, "Number": 1, "Key": "gem"})"),
         "gem goal needs 1 gems but the level has 0 with flag 0"},
        {level(kChance, "[]", "[]", R"({"Type": 1, "Number": 1, "Key": "gem"})"),
         "the shooter deals none"},
        {level(kChance, "[]", "[]", R"({"Type": 3, "Number": 1, "Key": "red"})"),
         "goal type 3 is not 0, 1 or 2"},
        {level(kChance, "[]", "[]", R"({"Type": 1, "Number": 0, "Key": "red"})"),
         "goal number 0 is reached before a shot"},
        {level(kChance, "[]", "[]", R"({"Type": 1, "Number": 1})"), "\"Key\" missing"},
        {level(kChance, "[]", "[]", R"({"Type": 1, "Number": 1, "Key": "red"})",
               R"({"star1": 10, "star2": 10, "star3": 30})"),
         "star thresholds 10, 10, 30 must rise"},
        {level(kChance, "[]", "[]", R"({"Type": 1, "Number": 1, "Key": "red"})",
               R"({"star1": 10, "star2": 20, "star3": 30})", 0),
         "\"BallNumber\" 0 leaves no shot"},
        {level(kChance, "[]", "[]", R"({"Type": 1, "Number": 1, "Key": "red"})",
               R"({"star1": 10, "star2": 20, "star3": 30})", -2147483647 - 1),
         "\"BallNumber\" -2147483648 leaves no shot"},
    };
    const LevelChecker checker(fixtureCatalogues());
    for (const auto& c : cases) {
        const std::vector<std::string> problems = checker.checkText("Level/Level_2.json", c.text);
        bool found = false;
        for (const std::string& line : problems) {
            // Searching backwards from position 0 can match only at the start, so this demands
            // that the line begins with the file's path.
            EXPECT_EQ(line.rfind("Level/Level_2.json: ", 0), 0u) << line;
            // One matching line is enough; other lines caused by the same fault are allowed.
            found = found || line.find(c.problem) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected \"" << c.problem << "\" among:\n" << joined(problems);
    }
}

using LevelFolderTest = ContentFixture;

// Level 3 is left out on purpose. Level 2 is broken but still counts, level 4 lies behind the gap
// and does not, which gives 2 levels against the 3 map points passed in.
TEST_F(LevelFolderTest, GapsAndMapPointsAreChecked) {
    write("Level/Level_1.json", level());
    write("Level/Level_2.json", "[]");
    write("Level/Level_4.json", level());
    const LevelChecker checker(fixtureCatalogues());
    const std::string problems = joined(checker.checkLevelFolder("Level", 3));
    EXPECT_NE(problems.find("Level/Level_2.json: the root is not an object"), std::string::npos) << problems;
    EXPECT_NE(problems.find("Level/Level_4.json: comes after a gap"), std::string::npos) << problems;
    EXPECT_NE(problems.find("Level: 2 levels but the level map has 3 points"), std::string::npos) << problems;
    EXPECT_NE(joined(checker.checkLevelFolder("Empty", -1)).find("no \"Level_1.json\""), std::string::npos);

    // The first two points share level 1 but lie on different pages, so a repeat is judged by
    // level number alone. The third has a page one above the limit of 10, and none of them is for
    // level 2.
    UserLevelData one, two, stray;
    one.level = 1;
    one.page = 1;
    two.level = 1;
    two.page = 2;
    stray.level = 5;
    stray.page = 11;
    // The points are handed over as a list and the name serves as a label, since this test writes
    // no such file. The method is static and needs no catalogues.
    const std::string map = joined(LevelChecker::checkMapPoints("Point.csv", {one, two, stray}));
    EXPECT_NE(map.find("level 1: a second point"), std::string::npos) << map;
    EXPECT_NE(map.find("level 5: page 11 is not 1..10"), std::string::npos) << map;
    EXPECT_NE(map.find("no point for level 2"), std::string::npos) << map;
}
