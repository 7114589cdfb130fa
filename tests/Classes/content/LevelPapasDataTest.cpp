#include "ContentFixture.h"

namespace {

// The cells sit on the edges of the grid: (0, 10) is the last cell of an even row, and (199, 9)
// the last cell of the last, odd row. The tile at (0, 10) shares its place with a bubble, which is
// allowed because the lists are checked separately.
const char* kLevel = R"({
  "ObjChance": [{"Key": "red", "P": 10}, {"Key": "blue", "P": 2000000000}],
  "bubble": [
    {"key": "red", "x": 0, "y": 10, "T": 1, "I": 0, "C": 0, "F": "N"},
    {"key": "gem", "x": 1, "y": 9, "T": 0, "I": 1, "C": 4, "F": "cloud"}
  ],
  "sub": [{"key": "cloud", "x": 3, "y": 2, "T": 5}],
  "tile": [{"key": "star", "x": 0, "y": 10, "T": 0}, {"key": "star", "x": 199, "y": 9, "T": 0}],
  "Star": {"star1": 100, "star2": 200, "star3": 300},
  "LevelType": {"Type": 2, "Number": 3, "Key": "cat"},
  "BallNumber": 25
})";

class LevelPapasDataTest : public ContentFixture {
protected:
    LevelPapasData& level() { return *LevelPapasData::getInstance(); }
    // Writes the file first, since the load finds it by number alone. Using the same number again
    // overwrites the earlier text.
    void loadLevel(int n, const std::string& text) {
        write("Level/Level_" + std::to_string(n) + ".json", text);
        level().InitLveleData(n);
    }
};

} // namespace

TEST_F(LevelPapasDataTest, ReadsEveryMemberInFileOrder) {
    loadLevel(3, kLevel);
    // Stops the test when the size is wrong, because the following lines index into the list.
    ASSERT_EQ(level().chanceList.size(), 2u);
    EXPECT_EQ(level().chanceList[1].Key, "blue");
    EXPECT_EQ(level().chanceList[1].P, 2000000000);
    EXPECT_FALSE(level().chanceList[1].found);
    ASSERT_EQ(level().bubbleList.size(), 2u);
    // This reference points into the list and must not be used after the next load, which replaces
    // the contents.
    const LEVELDATA& gem = level().bubbleList[1];
    EXPECT_EQ(gem.key, "gem");
    EXPECT_EQ(gem.x, 1);
    EXPECT_EQ(gem.y, 9);
    EXPECT_EQ(gem.I, 1);
    EXPECT_EQ(gem.C, 4);
    EXPECT_EQ(gem.F, "cloud");
    EXPECT_EQ(level().bubbleList[0].T, 1);
    ASSERT_EQ(level().subList.size(), 1u);
    EXPECT_EQ(level().subList[0].T, 5);
    ASSERT_EQ(level().tileList.size(), 2u);
    EXPECT_EQ(level().tileList[1].x, 199);
    EXPECT_EQ(level().star1, 100);
    EXPECT_EQ(level().star2, 200);
    EXPECT_EQ(level().star3, 300);
    EXPECT_EQ(level().levelType, 2);
    EXPECT_EQ(level().goalNumber, 3);
    EXPECT_EQ(level().goalKey, "cat");
    EXPECT_EQ(level().ballNumber, 25);

    // Loading again replaces the lists instead of growing them.
    level().InitLveleData(3);
    // Appending would give 4 entries here instead of 2.
    EXPECT_EQ(level().bubbleList.size(), 2u);
    EXPECT_EQ(level().tileList.size(), 2u);
    EXPECT_EQ(level().chanceList.size(), 2u);
}

TEST_F(LevelPapasDataTest, AFileThatDoesNotParseKeepsThePreviousLevel) {
    loadLevel(1, kLevel);
    const struct {
        int number;
        const char* text;
    } broken[] = {
        {2, "[1, 2, 3]"}, {3, "\"text\""}, {4, "{\"bubble\": ["}, {5, ""}, {6, "{} trailing"}, {7, "// {}\n{}"},
    };
    // Each text is either not strict JSON, such as a comment or trailing words, or has a root that
    // is not an object. Nothing is reloaded in between, so the values of level 1 must survive all
    // the failures in a row.
    for (const auto& b : broken) {
        loadLevel(b.number, b.text);
        EXPECT_EQ(level().bubbleList.size(), 2u) << b.text;
        EXPECT_EQ(level().tileList.size(), 2u) << b.text;
        EXPECT_EQ(level().goalKey, "cat") << b.text;
        EXPECT_EQ(level().ballNumber, 25) << b.text;
    }
    level().InitLveleData(40); // no such file
    EXPECT_EQ(level().star3, 300);
}

TEST_F(LevelPapasDataTest, MissingMembersReadEmptyOrZero) {
    loadLevel(1, kLevel);
    loadLevel(2, R"({"bubble": {"key": "red"}, "tile": 5, "Star": [], "LevelType": {"Type": 1}})");
    EXPECT_TRUE(level().bubbleList.empty());
    EXPECT_TRUE(level().tileList.empty());
    EXPECT_TRUE(level().subList.empty());
    EXPECT_TRUE(level().chanceList.empty());
    EXPECT_EQ(level().star1, 0);
    EXPECT_EQ(level().levelType, 1);
    EXPECT_EQ(level().goalNumber, 1); // no goal given: one item, not a level won at once
    EXPECT_EQ(level().goalKey, "");
    EXPECT_EQ(level().ballNumber, 1); // no shots given: the level still opens with one
}

TEST_F(LevelPapasDataTest, ShotsBelowOneOpenTheLevelWithOneShot) {
    for (const char* shots : {"0", "-1", "-2147483648"}) {
        std::vector<std::string> logged;
        engine::Log::setSink([&](engine::LogLevel, const std::string& text) { logged.push_back(text); });
        loadLevel(7, std::string(R"({"Star": {"star1": 1, "star2": 2, "star3": 3},
            "LevelType": {"Type": 1, "Number": 4, "Key": "cat"}, "BallNumber": )") + shots + "}");
        engine::Log::setSink(nullptr);
        EXPECT_EQ(level().ballNumber, 1) << shots;
        ASSERT_EQ(logged.size(), 1u) << shots;
        EXPECT_NE(logged[0].find("Level/Level_7.json"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(shots), std::string::npos) << logged[0];
    }
}

TEST_F(LevelPapasDataTest, AGoalOfNothingIsHeldToOneItemWithALogLine) {
    for (const char* number : {"0", "-3"}) {
        std::vector<std::string> logged;
        engine::Log::setSink([&](engine::LogLevel, const std::string& text) { logged.push_back(text); });
        loadLevel(8, std::string(R"({"Star": {"star1": 1, "star2": 2, "star3": 3}, "BallNumber": 20,
                                    "LevelType": {"Type": 1, "Key": "cat", "Number": )") + number + "}}");
        engine::Log::setSink(nullptr);
        EXPECT_EQ(level().goalNumber, 1) << number;
        ASSERT_EQ(logged.size(), 1u) << number;
        EXPECT_NE(logged[0].find("Level/Level_8.json"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(std::string("\"Number\" ") + number), std::string::npos) << logged[0];
    }
}

TEST_F(LevelPapasDataTest, EntriesTheBoardCannotUseAreSkipped) {
    // Each entry is alone in its file next to one good bubble at (5, 5).
    const struct {
        const char* entry;
        // Numbers must be written as whole numbers that fit an int. 1e2 equals 100 but is written
        // in floating form, and 3000000000 is above 2147483647, so both entries are dropped. Row 4
        // is even and ends at y 10, which puts y 11 outside.
        bool kept;
    } cases[] = {
        {R"({"key": "red", "x": 4, "y": 4})", true},               // missing numbers read 0
        {R"({"key": "red", "x": 4, "y": 4, "F": 7})", true},       // a broken cover is no cover
        {R"({"key": "red", "x": 200, "y": 0})", false},            // below the last row
        {R"({"key": "red", "x": -1, "y": 0})", false},
        {R"({"key": "red", "x": 3, "y": 10})", false},             // odd rows have 10 cells
        {R"({"key": "red", "x": 4, "y": 11})", false},
        {R"({"key": "red", "x": 5, "y": 5})", false},              // the cell is taken
        {R"({"key": "red", "x": 4.5, "y": 4})", false},
        {R"({"key": "red", "x": 4, "y": 4, "C": 1e2})", false},
        {R"({"key": "red", "x": 4, "y": 4, "I": 3000000000})", false},
        {R"({"key": "red", "x": "4", "y": 4})", false},
        {R"({"x": 4, "y": 4})", false},
        {R"({"key": 12, "x": 4, "y": 4})", false},
        {R"("red")", false},
    };
    for (const auto& c : cases) {
        loadLevel(1, std::string(R"({"bubble": [{"key": "blue", "x": 5, "y": 5}, )") + c.entry + "]}");
        ASSERT_FALSE(level().bubbleList.empty()) << c.entry;
        EXPECT_EQ(level().bubbleList[0].key, "blue") << c.entry;
        // The blue bubble comes first in the file, so it must stay at index 0 whether or not the
        // second entry is kept.
        EXPECT_EQ(level().bubbleList.size(), c.kept ? 2u : 1u) << c.entry;
        if (c.kept) {
            EXPECT_EQ(level().bubbleList[1].F, "N") << c.entry;
        }
    }
}

TEST_F(LevelPapasDataTest, TilesAndSubsAreCheckedPerList) {
    // A tile may lie under a bubble's cell, but not twice in its own list.
    loadLevel(1, R"({"bubble": [{"key": "red", "x": 0, "y": 0}],
                     "tile": [{"key": "star", "x": 0, "y": 0}, {"key": "star", "x": 0, "y": 0},
                              {"key": "star", "x": 1, "y": 10}, {"x": 2, "y": 2}],
                     "sub": [{"key": "cloud", "x": 0, "y": 0}, {"key": "cloud", "x": 0, "y": 0}],
                     "ObjChance": [{"Key": "red", "P": 1.5}, {"P": 1}, {"Key": "blue"}]})");
    EXPECT_EQ(level().bubbleList.size(), 1u);
    // Of the four tiles, the second repeats the first, (1, 10) lies outside an odd row and the
    // last has no key. Only the first remains, although a bubble covers the same cell.
    EXPECT_EQ(level().tileList.size(), 1u);
    EXPECT_EQ(level().subList.size(), 1u);
    // The chance 1.5 is not a whole number and the second entry has no key. "blue" stays without a
    // chance of its own and reads 0.
    ASSERT_EQ(level().chanceList.size(), 1u);
    EXPECT_EQ(level().chanceList[0].Key, "blue");
    EXPECT_EQ(level().chanceList[0].P, 0);
}

TEST(LevelRecordsTest, ADefaultCellHasNoKeyAndNoCover) {
    const LEVELDATA cell;
    // "N" is the mark for none, in the key as well as in the cover, so a fresh record does not
    // start with empty texts.
    EXPECT_EQ(cell.key, "N");
    EXPECT_EQ(cell.F, "N");
    EXPECT_EQ(cell.x + cell.y + cell.T + cell.I + cell.C, 0);
}
