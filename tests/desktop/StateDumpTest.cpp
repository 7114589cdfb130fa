#include <gtest/gtest.h>
#include <rapidjson/document.h>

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
    auto member = dump.MemberBegin();
    EXPECT_STREQ((member++)->name.GetString(), "frames");
    EXPECT_STREQ((member++)->name.GetString(), "seed");
    EXPECT_STREQ((member++)->name.GetString(), "scene");
    EXPECT_STREQ((member++)->name.GetString(), "messages");
    EXPECT_EQ(member, dump.MemberEnd()) << "the game's own \"frames\" must not be repeated";
    EXPECT_EQ(dump["frames"].GetInt(), 42);
    EXPECT_EQ(dump["seed"].GetUint(), 7u);
    EXPECT_STREQ(dump["scene"]["name"].GetString(), "Demo");
}

TEST(StateDump, UnusableGameStateStillGivesHostCounts) {
    for (const char* state : {static_cast<const char*>(nullptr), "not json", "[1, 2]"}) {
        std::string json;
        std::string error;
        EXPECT_FALSE(StateDump::build(3, 1, state, json, error));
        EXPECT_FALSE(error.empty());
        rapidjson::Document dump;
        ASSERT_FALSE(dump.Parse(json.c_str()).HasParseError()) << json;
        EXPECT_EQ(dump.MemberCount(), 2u);
    }
}

TEST(StateDump, WriteFileReportsAnUnwritablePath) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(StateDump::writeFile(folder.file("d.json"), "{}\n", error));
    EXPECT_EQ(TempFolder::read(folder.file("d.json")), "{}\n");
    EXPECT_FALSE(StateDump::writeFile(folder.file("missing/d.json"), "{}", error));
    EXPECT_NE(error.find("missing/d.json"), std::string::npos);
}
