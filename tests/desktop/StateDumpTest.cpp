/*
 * Checks the JSON that the host writes at the end of a run: its own frame count and seed merged
 * with the state text the game hands over, and optionally the measured times. The built text is
 * parsed again, so the checks look at members and their order, not at spacing. Writing the file is
 * tested apart from building it.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Classes/app/VorodApi.h"
#include "support/TempFolder.h"
#include "desktop/StateDump.h"

using desktop::StateDump;

TEST(StateDump, HostCountsComeFirstThenTheGameState) {
    std::string json;
    std::string error;
    ASSERT_TRUE(StateDump::build(42, 7, R"({"scene": {"name": "Demo"}, "frames": 1, "messages": ["a"]})", json, error));
    rapidjson::Document dump;
    ASSERT_FALSE(dump.Parse(json.c_str()).HasParseError()) << json;
    ASSERT_TRUE(dump.IsObject());
    // RapidJSON keeps members in the order they were read, so walking them shows the order in the
    // text.
    auto member = dump.MemberBegin();
    EXPECT_STREQ((member++)->name.GetString(), "frames");
    EXPECT_STREQ((member++)->name.GetString(), "seed");
    EXPECT_STREQ((member++)->name.GetString(), "scene");
    EXPECT_STREQ((member++)->name.GetString(), "messages");
    EXPECT_EQ(member, dump.MemberEnd()) << "the game's own \"frames\" must not be repeated";
    // The host's count of 42 wins over the 1 in the game's state.
    EXPECT_EQ(dump["frames"].GetInt(), 42);
    EXPECT_EQ(dump["seed"].GetUint(), 7u);
    EXPECT_STREQ(dump["scene"]["name"].GetString(), "Demo");
}

TEST(StateDump, TimingComesLastInMillisecondsWithItsRatio) {
    // The times go in as seconds: 0.5 comes out as 500 ms, and the ratio is 0.25 / 0.2 = 1.25.
    const VorodTiming timing{120, 100, 0.5, 0.25, 0.2};
    std::string json;
    std::string error;
    ASSERT_TRUE(StateDump::build(120, 1, R"({"timing": {"frames": 1}, "board": null})", json, error, &timing));
    rapidjson::Document dump;
    ASSERT_FALSE(dump.Parse(json.c_str()).HasParseError()) << json;
    // The four are frames, seed, board and the host's timing; the null board is kept.
    EXPECT_EQ(dump.MemberCount(), 4u) << "the game's own \"timing\" must not be repeated";
    EXPECT_STREQ((dump.MemberEnd() - 1)->name.GetString(), "timing");
    const rapidjson::Value& written = dump["timing"];
    EXPECT_STREQ(written["clock"].GetString(), "steady");
    EXPECT_EQ(written["frames"].GetInt(), 120);
    EXPECT_EQ(written["boardFrames"].GetInt(), 100);
    EXPECT_DOUBLE_EQ(written["frameMs"].GetDouble(), 500.0);
    EXPECT_DOUBLE_EQ(written["boardUpdateMs"].GetDouble(), 250.0);
    EXPECT_DOUBLE_EQ(written["physicsMs"].GetDouble(), 200.0);
    EXPECT_DOUBLE_EQ(written["boardUpdatePerPhysics"].GetDouble(), 1.25);
}

TEST(StateDump, UnusableGameStateStillGivesHostCounts) {
    // No text at all, text that doesn't parse, and valid JSON that isn't an object.
    for (const char* state : {static_cast<const char*>(nullptr), "not json", "[1, 2]"}) {
        std::string json;
        std::string error;
        EXPECT_FALSE(StateDump::build(3, 1, state, json, error));
        EXPECT_FALSE(error.empty());
        rapidjson::Document dump;
        ASSERT_FALSE(dump.Parse(json.c_str()).HasParseError()) << json;
        // Even when the build reports failure, its output is a valid dump with frames and seed.
        EXPECT_EQ(dump.MemberCount(), 2u);
    }
}

TEST(StateDump, WriteFileReportsAnUnwritablePath) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(StateDump::writeFile(folder.file("d.json"), "{}\n", error));
    EXPECT_EQ(TempFolder::read(folder.file("d.json")), "{}\n");
    // The folder "missing" was never made, so the file can't be opened, and the error has to name
    // the path.
    EXPECT_FALSE(StateDump::writeFile(folder.file("missing/d.json"), "{}", error));
    EXPECT_NE(error.find("missing/d.json"), std::string::npos);
}
