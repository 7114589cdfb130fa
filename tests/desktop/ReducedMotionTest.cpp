#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// The controls page by keys from the main menu: the ring onto the settings
// button, the page, its "Settings" tab, the reduced-motion switch; `presses`
// times that switch.
std::string switchScript(int presses) {
    std::string events;
    int frame = 30;
    const auto key = [&](const char* name, int at) {
        events += std::string(events.empty() ? "" : ",") + R"({"frame": )" + std::to_string(at) +
                  R"(, "type": "key", "key": ")" + name + "\"}";
    };
    for (const char* name : {"Return", "Right", "Right", "Right", "Return"}) key(name, frame += 2);
    frame = 60;
    for (const char* name : {"Right", "Return", "Down"}) key(name, frame += 2);
    for (int i = 0; i < presses; ++i) key("Return", frame += 2);
    return "[" + events + "]";
}

std::string text(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

int countOf(const rapidjson::Value& node, const char* cls) {
    int count = node["class"] == cls ? 1 : 0;
    if (node.HasMember("children")) {
        for (const auto& child : node["children"].GetArray()) count += countOf(child, cls);
    }
    return count;
}

class ReducedMotion : public ::testing::Test {
protected:
    // Level 1 won by the shipped script on a store whose switch was pressed
    // that many times on the controls page.
    rapidjson::Document winLevelOne(int presses) {
        const std::string n = std::to_string(presses);
        const std::string save = folder.file("save" + n + ".json");
        const std::string prep = folder.write("prep" + n + ".json", switchScript(presses));
        EXPECT_TRUE(host.headless({"--save", save, "--frames", "100", "--script", prep}).succeeded());
        HostRun::Result won = host.headless({"--save", save, "--level", "1", "--seed", "5", "--frames", "1500",
                                             "--script", VOROD_SOURCE_DIR "/tests/desktop/scripts/level1_win.json"});
        EXPECT_TRUE(won.succeeded());
        return std::move(won.dump);
    }

    TempFolder folder;
    HostRun host{folder};
};

} // namespace

TEST_F(ReducedMotion, ChangesNeitherTheRulesNorTheScoreButFliesFasterAndSparksLess) {
    const rapidjson::Document reduced = winLevelOne(1);
    const rapidjson::Document full = winLevelOne(2);
    ASSERT_TRUE(reduced.IsObject() && full.IsObject());
    EXPECT_STREQ(reduced["settings"]["REDUCED_MOTION"]["value"].GetString(), "true");
    EXPECT_STREQ(full["settings"]["REDUCED_MOTION"]["value"].GetString(), "false");

    ASSERT_TRUE(reduced["level"].IsObject() && full["level"].IsObject());
    EXPECT_EQ(std::string(reduced["level"]["outcome"]["result"].GetString()), "won");
    EXPECT_EQ(reduced["level"]["score"].GetInt(), full["level"]["score"].GetInt());
    EXPECT_EQ(reduced["level"]["stars"].GetInt(), full["level"]["stars"].GetInt());
    EXPECT_EQ(text(reduced["board"]["bubbles"]), text(full["board"]["bubbles"])) << "the same shots, the same board";

    // The goal items and stars fly in half the time, so the level ends sooner.
    const double reducedWin = hostdump::soundTime(reduced, "voice/win.wav");
    const double fullWin = hostdump::soundTime(full, "voice/win.wav");
    ASSERT_GE(reducedWin, 0.0);
    EXPECT_LT(reducedWin, fullWin);
    // The result's three stars come without their sparks.
    EXPECT_EQ(countOf(full["scene"], "Armature") - countOf(reduced["scene"], "Armature"), 3);
}
