/*
 * Checks how JSON text is parsed when it nests a million levels deep, that the armature and layout
 * readers turn such text into ordinary failures, and how numbers outside the range of a float or
 * without a finite value are treated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/ArmatureFileReader.h"
#include "engine/files/JsonText.h"
#include "engine/ui/LayoutParser.h"

using namespace engine;

namespace {

// Round brackets are needed here: with braces the two arguments would be taken as a list of
// characters.
const std::string kDeepOpen(1000000, '[');
const std::string kDeepClosed = kDeepOpen + std::string(1000000, ']');

TEST(JsonText, DeepNestingIsAnOrdinaryParseResult) {
    rapidjson::Document doc;
    // The text ends while every array is still open, so the error is placed at its very end, byte
    // 1000000.
    EXPECT_FALSE(JsonText::parse(doc, kDeepOpen));
    EXPECT_NE(JsonText::errorText(doc).find("at byte 1000000"), std::string::npos) << JsonText::errorText(doc);

    ASSERT_TRUE(JsonText::parse(doc, kDeepClosed));
    EXPECT_TRUE(doc.IsArray());

    // Extra flags add to the iterative parse.
    EXPECT_FALSE(JsonText::parse(doc, "[1, /* two */ 2]"));
    ASSERT_TRUE(JsonText::parse<rapidjson::kParseCommentsFlag>(doc, "[1, /* two */ 2]"));
    EXPECT_EQ(doc.Size(), 2u);
}

// The closed text is well-formed and parses in the test above, yet both readers must still turn it
// down.
TEST(JsonText, EngineReadersRefuseDeepNestingWithAReason) {
    for (const std::string* text : {&kDeepOpen, &kDeepClosed}) {
        ArmatureFileReader reader("deep.ExportJson");
        ArmatureFileReader::Armatures armatures;
        EXPECT_FALSE(reader.read(*text, armatures));
        EXPECT_FALSE(reader.error().empty());
        EXPECT_EQ(LayoutParser::parse(*text, "deep.ExportJson"), nullptr);
    }
}

} // namespace

// The largest float is about 3.4028e38, so 3.4e38 fits and 3.5e38 does not, although a double
// holds it easily. Whole numbers count as floats, a string holding a digit does not.
TEST(JsonText, NumbersAFloatCannotHoldAreNotFloatsAndInfinitiesBecomeNull) {
    rapidjson::Document doc;
    ASSERT_TRUE(JsonText::parse(doc, "[3.4e38, -3.4e38, 3.5e38, 1e308, -1e39, 0, 7]"));
    const bool floats[] = {true, true, false, false, false, true, true};
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) EXPECT_EQ(JsonText::isFloat(doc[i]), floats[i]) << i;
    EXPECT_FALSE(JsonText::isFloat(rapidjson::Value("1")));

    rapidjson::Document tree;
    ASSERT_TRUE(JsonText::parse(tree, R"({"a": [1.5, {"b": 2}], "c": 3})"));
    // JSON has no notation for infinity or NaN, so they are put into the parsed tree by hand.
    tree["a"][0].SetDouble(std::numeric_limits<double>::infinity());
    tree["a"][1]["b"].SetDouble(std::nan(""));
    // The result is the number of values replaced. One of the two sits in an object inside an
    // array, so the whole tree is walked, and the finite "c" stays as it was.
    EXPECT_EQ(JsonText::nullNonFinite(tree), 2);
    EXPECT_TRUE(tree["a"][0].IsNull());
    EXPECT_TRUE(tree["a"][1]["b"].IsNull());
    EXPECT_EQ(tree["c"].GetInt(), 3);
}
