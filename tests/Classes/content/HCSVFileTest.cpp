/*
 * Checks how HCSVFile cuts text into fields and rows, answers lookups and turns fields into
 * numbers. The tests feed it text directly, through split for one line or appendText for a whole
 * table, and read the result back by row and column. A carriage return stays in the last field of
 * its row, and the number conversions are expected to stop before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/HCSVFile.h"

namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> fields;
};

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    HCSVFile(",").split(fields, line);
    return fields;
}

} // namespace

TEST(HCSVFileTest, SplitsLinesAsTheCataloguesWriteThem) {
    // A quoted field may hold the separator, a doubled quote inside it gives one quote, and text
    // after the closing quote is joined on. An empty line has no fields, while "," has two empty
    // ones.
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},
        {",", {"", ""}},
        {"\"1,2\",x", {"1,2", "x"}},
        {"\"say \"\"hi\"\"\",y", {"say \"hi\"", "y"}},
        {"\"\"", {""}},
        {"\"ab\"cd,e", {"abcd", "e"}},
        {"\"open,to the end", {"open,to the end"}},
        {"a,\"b\"", {"a", "b"}},
        {"7\r", {"7\r"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(fieldsOf(c.line), c.fields) << "line: " << c.line;
    }
}

TEST(HCSVFileTest, LinesDropEmptyOnesAndKeepCarriageReturns) {
    HCSVFile csv(",");
    csv.appendText("key,n\r\n\r\nred,1\r\n\n\nblue,22,extra\r\n");
    ASSERT_EQ(csv.getRowCount(), 4); // "\r" alone is a line of its own
    // The header has two fields and the last row three, so the column count cannot come from the
    // first row.
    EXPECT_EQ(csv.getColumnCount(), 3);
    EXPECT_EQ(csv.getData(0, 1), "n\r");
    EXPECT_EQ(csv.getData(1, 0), "\r");
    EXPECT_EQ(csv.getData(2, 1), "1\r");
    EXPECT_EQ(HCSVFile::toInt(csv.getData(2, 1)), 1);
    EXPECT_EQ(csv.getData(3, 2), "extra\r");
}

TEST(HCSVFileTest, LookupsOutsideTheTableGiveEmptyTextsAndMinusOne) {
    HCSVFile csv(",");
    csv.appendText("a,b\nc\n");
    EXPECT_EQ(csv.getData(1, 1), "");
    EXPECT_EQ(csv.getData(-1, 0), "");
    EXPECT_EQ(csv.getData(2, 0), "");
    EXPECT_EQ(csv.getData(0, -1), "");
    EXPECT_EQ(csv.findColsData(0, "c"), 1);
    EXPECT_EQ(csv.findColsData(1, "b"), 0);
    EXPECT_EQ(csv.findColsData(1, ""), -1); // row 1 has no column 1 at all
    EXPECT_EQ(csv.findColsData(-3, "a"), -1);
}

TEST(HCSVFileTest, NumberConversionsReadTheLeadingNumber) {
    // Values beyond the range of int stop at its nearest limit instead of wrapping.
    const std::pair<const char*, int> ints[] = {
        {"42", 42}, {"  -7x", -7}, {"5\r", 5}, {"", 0}, {"abc", 0}, {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : ints) EXPECT_EQ(HCSVFile::toInt(text), value) << text;
    EXPECT_FLOAT_EQ(HCSVFile::toFloat("12.5\r"), 12.5f);
    EXPECT_FLOAT_EQ(HCSVFile::toFloat("x"), 0.f);
    EXPECT_FLOAT_EQ(HCSVFile::toFloat("nan"), 0.f);
    EXPECT_FLOAT_EQ(HCSVFile::toFloat("1e999"), 3.40282347e38f);
}

TEST(HCSVFileTest, AnUnreadableFileAppendsNothing) {
    HCSVFile csv(",");
    EXPECT_FALSE(csv.openFile("config_CSV/none.csv"));
    EXPECT_EQ(csv.getRowCount(), 0);
    EXPECT_EQ(csv.getColumnCount(), 0);
}
