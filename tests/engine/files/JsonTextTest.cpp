/*
 * Checks that a million nested JSON arrays end in an ordinary parse result instead of exhausting
 * the call stack, both in the text parser itself and in the armature and layout readers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/ArmatureFileReader.h"
#include "engine/files/JsonText.h"
#include "engine/ui/LayoutParser.h"

using namespace engine;

namespace {

const std::string kDeepOpen(1000000, '[');
const std::string kDeepClosed = kDeepOpen + std::string(1000000, ']');

TEST(JsonText, DeepNestingIsAnOrdinaryParseResult) {
    rapidjson::Document doc;
    EXPECT_FALSE(JsonText::parse(doc, kDeepOpen));
    // The million opening brackets fill bytes 0 to 999999, so the error falls where the text ends.
    EXPECT_NE(JsonText::errorText(doc).find("at byte 1000000"), std::string::npos) << JsonText::errorText(doc);

    ASSERT_TRUE(JsonText::parse(doc, kDeepClosed));
    EXPECT_TRUE(doc.IsArray());

    // Extra flags add to the iterative parse.
    EXPECT_FALSE(JsonText::parse(doc, "[1, /* two */ 2]"));
    ASSERT_TRUE(JsonText::parse<rapidjson::kParseCommentsFlag>(doc, "[1, /* two */ 2]"));
    EXPECT_EQ(doc.Size(), 2u);
}

TEST(JsonText, EngineReadersRefuseDeepNestingWithAReason) {
    // The closed text is valid JSON, so a reader that refuses it does so for its depth, not its
    // syntax.
    for (const std::string* text : {&kDeepOpen, &kDeepClosed}) {
        ArmatureFileReader reader("deep.ExportJson");
        ArmatureFileReader::Armatures armatures;
        EXPECT_FALSE(reader.read(*text, armatures));
        EXPECT_FALSE(reader.error().empty());
        EXPECT_EQ(LayoutParser::parse(*text, "deep.ExportJson"), nullptr);
    }
}

} // namespace
