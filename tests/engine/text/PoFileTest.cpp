/*
 * Feeds gettext catalogue text straight to PoFile::parse and checks the messages, the header, the
 * fault count and the warnings that come out. One test reads a well-formed catalogue, one puts a
 * single broken message between two good ones, and one tries fragments and odd bytes. The parser
 * reports through the log, so the fixture collects warnings there and takes its sink away
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/PoFile.h"

using namespace engine;

namespace {

struct PoFileTest : ::testing::Test {
    std::vector<std::string> warnings;
    void SetUp() override {
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override { Log::setSink(nullptr); }
};

} // namespace

TEST_F(PoFileTest, ReadsContextsContinuedStringsEscapesAndFlags) {
    // A raw string, so the backslashes reach the parser as written and its own unescaping is
    // tested, not the compiler's.
    const PoFile file = PoFile::parse(R"(# A catalogue
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

#. for translators
#: somewhere
msgctxt "menu.play"
msgid "PLAY"
msgstr "SPIELEN"

msgctxt "tip"
msgid ""
"Two "
"lines\n"
"and a \"quote\" \\ \t\101\x42"
msgstr "Zwei Zeilen"

#, fuzzy, c-format
msgctxt "guess"
msgid "Map"
msgstr "Karte"

msgid "no context"
msgstr ""

msgctxt "plural"
msgid "one shot"
msgid_plural "{n} shots"
msgstr[0] "ein Schuss"
msgstr[1] "{n} Schüsse"
#~ msgctxt "old"
#~ msgid "Gone"
#~ msgstr "Weg")",
                                      "de.po");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(file.faults, 0);
    EXPECT_EQ(file.header, "Language: de\nContent-Type: text/plain; charset=UTF-8\n");
    // The header entry with the empty msgid and the obsolete #~ entry are not among the messages.
    ASSERT_EQ(file.messages.size(), 5u);
    EXPECT_EQ(file.messages[0].context, "menu.play");
    EXPECT_EQ(file.messages[0].source, "PLAY");
    EXPECT_EQ(file.messages[0].translation, "SPIELEN");
    EXPECT_EQ(file.messages[0].line, 10);
    EXPECT_FALSE(file.messages[0].fuzzy);
    // \101 is octal and \x42 hexadecimal, giving "AB". The empty first string only opens the
    // continued ones, so this is not taken for a header.
    EXPECT_EQ(file.messages[1].source, "Two lines\nand a \"quote\" \\ \tAB");
    EXPECT_TRUE(file.messages[2].fuzzy);
    EXPECT_EQ(file.messages[3].context, "");
    EXPECT_EQ(file.messages[3].translation, "");
    // Of the plural forms, msgstr[0] is the one stored as the translation.
    EXPECT_EQ(file.messages[4].translation, "ein Schuss");
}

// A broken message is skipped with one line naming the file and its line;
// the messages around it are read.
TEST_F(PoFileTest, AFaultSkipsOnlyItsMessage) {
    struct Case {
        const char* what;
        const char* broken;
        const char* says;
    };
    // In the byte cases, C3 needs a following byte from 80 to BF and 28 is none, while C0 AF
    // spells a slash in two bytes, which UTF-8 forbids.
    const Case cases[] = {
        {"an unclosed string", "msgctxt \"b\"\nmsgid \"open\nmsgstr \"x\"", "closing quote"},
        {"a bad escape", "msgctxt \"b\"\nmsgid \"a\\qb\"\nmsgstr \"x\"", "unknown escape"},
        {"an unknown keyword", "msgctxt \"b\"\nmsgid \"a\"\nmsgtext \"x\"", "no keyword"},
        {"no msgstr", "msgctxt \"b\"\nmsgid \"a\"", "without msgstr"},
        {"no msgid", "msgctxt \"b\"\nmsgstr \"x\"", "msgstr without msgid"},
        {"two msgstr", "msgctxt \"b\"\nmsgid \"a\"\nmsgstr \"x\"\nmsgstr \"y\"", "second msgstr"},
        {"text after the string", "msgctxt \"b\"\nmsgid \"a\" more\nmsgstr \"x\"", "after the closing quote"},
        {"a lone string", "\"stray\"", "continues nothing"},
        {"not UTF-8", "msgctxt \"b\"\nmsgid \"a\"\nmsgstr \"\xC3\x28\"", "not UTF-8"},
        {"an overlong UTF-8 form", "msgctxt \"b\"\nmsgid \"a\"\nmsgstr \"\xC0\xAF\"", "not UTF-8"},
        {"a keyword alone", "msgctxt \"b\"\nmsgid\nmsgstr \"x\"", "without its string"},
        {"the same id twice", "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"again\"", "given twice"},
    };
    for (const Case& c : cases) {
        warnings.clear();
        const std::string text = std::string("msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"1\"\n\n") + c.broken +
                                 "\n\nmsgctxt \"c\"\nmsgid \"C\"\nmsgstr \"3\"\n";
        const PoFile file = PoFile::parse(text, "broken.po");
        // Exactly one, so the lines left over from a broken message must not be reported as
        // further faults.
        EXPECT_EQ(file.faults, 1) << c.what;
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find("'broken.po' line "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << c.what << ": " << warnings[0];
        ASSERT_GE(file.messages.size(), 2u) << c.what;
        // For the repeated id this also shows that the first translation stays and "again" is
        // dropped.
        EXPECT_EQ(file.messages.front().translation, "1") << c.what;
        EXPECT_EQ(file.messages.back().translation, "3") << c.what;
        for (const PoMessage& m : file.messages) EXPECT_NE(m.context, "b") << c.what;
    }
}

TEST_F(PoFileTest, OddInputNeverBreaksTheReader) {
    for (const char* text : {"", "\n\n", "#", "msgid", "\"", "msgstr[", "msgid \"\\", "msgid \"\\x\"", "\xFF\xFE",
                             "msgid \"\"\nmsgstr \"charset=ISO-8859-1\\n\"", "msgid \"a\"\r\nmsgstr \"b\"\r\n"}) {
        const PoFile file = PoFile::parse(text, "odd.po");
        // None of these texts holds more than one message, so a second one would have been made up
        // from fragments.
        EXPECT_LE(file.messages.size(), 1u) << text;
    }
    // A header that names another charset is said once; the file is read.
    EXPECT_NE(warnings.back().find("charset"), std::string::npos);
    // The carriage return belongs to the line end and must not end up in the translation or count
    // as text after the quote.
    EXPECT_EQ(PoFile::parse("msgid \"a\"\r\nmsgstr \"b\"\r\n", "crlf.po").messages.at(0).translation, "b");
}
