#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"

namespace {

const ChildProcess::EnvChanges kNoDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

class HeadlessRun : public ::testing::Test {
protected:
    // Each run gets its own settings file: the demo stores its tap count.
    ChildProcess::Outcome runHost(std::vector<std::string> args) {
        std::vector<std::string> argv{VOROD_HOST_BINARY, "--save", folder.file("save" + std::to_string(++runs) + ".json")};
        argv.insert(argv.end(), args.begin(), args.end());
        return ChildProcess::run(argv, kNoDisplay);
    }

    TempFolder folder;
    int runs = 0;
};

} // namespace

TEST_F(HeadlessRun, SameSeedAndScriptGiveTheSameDumpAndPicture) {
    const std::string script = folder.write("play.json", R"([
        {"frame": 10, "type": "touch", "phase": "began", "x": 300, "y": 500},
        {"frame": 12, "type": "touch", "phase": "moved", "x": 320, "y": 520},
        {"frame": 14, "type": "touch", "phase": "ended", "x": 320, "y": 520},
        {"frame": 20, "type": "key", "key": "back"},
        {"frame": 24, "type": "screenshot", "path": ")" + folder.file("mid.png") + R"("}
    ])");
    for (int run = 1; run <= 2; ++run) {
        const std::string n = std::to_string(run);
        const ChildProcess::Outcome outcome =
            runHost({"--headless", "--seed", "5", "--frames", "40", "--size", "360x640", "--script", script, "--dump",
                     folder.file("dump" + n + ".json"), "--screenshot", folder.file("end" + n + ".png")});
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    }
    const std::string first = TempFolder::read(folder.file("dump1.json"));
    EXPECT_EQ(first, TempFolder::read(folder.file("dump2.json")));
    EXPECT_TRUE(hostdump::isPng(folder.file("mid.png")));
    EXPECT_TRUE(hostdump::isPng(folder.file("end1.png")));
    EXPECT_EQ(TempFolder::read(folder.file("end1.png")), TempFolder::read(folder.file("end2.png")));

    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(folder.file("dump1.json"), dump)) << first;
    EXPECT_EQ(dump["frames"].GetInt(), 40);
    EXPECT_EQ(dump["seed"].GetUint(), 5u);
    for (const char* member : {"scene", "settings", "sounds", "messages"}) EXPECT_TRUE(dump.HasMember(member)) << member;
    EXPECT_GE(hostdump::messageTime(dump, "demo_touch_msg"), 0.0) << first;
    EXPECT_GE(hostdump::messageTime(dump, "demo_back_msg"), 0.0) << first;
}

TEST_F(HeadlessRun, BackgroundFramesPassWithoutSteppingTheGame) {
    // The same tap, once with 30 frames spent in the background before it:
    // the game's clock must see exactly 30 frames less.
    const std::string tap = R"({"frame": 50, "type": "touch", "phase": "began", "x": 100, "y": 100},
                               {"frame": 51, "type": "touch", "phase": "ended", "x": 100, "y": 100})";
    const std::string plain = folder.write("plain.json", "[" + tap + "]");
    const std::string paused = folder.write("paused.json", R"([{"frame": 10, "type": "app", "event": "background"},
        {"frame": 40, "type": "app", "event": "foreground"}, )" + tap + "]");
    double times[2] = {-1, -1};
    int index = 0;
    for (const std::string& script : {plain, paused}) {
        const std::string dumpPath = folder.file("dump" + std::to_string(index) + ".json");
        const ChildProcess::Outcome outcome = runHost({"--headless", "--frames", "60", "--script", script, "--dump", dumpPath});
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
        rapidjson::Document dump;
        ASSERT_TRUE(hostdump::parse(dumpPath, dump));
        times[index++] = hostdump::messageTime(dump, "demo_touch_msg");
    }
    ASSERT_GT(times[0], 0.0);
    ASSERT_GT(times[1], 0.0);
    EXPECT_NEAR(times[0] - times[1], 30.0 / 60.0, 1e-3);
}

TEST_F(HeadlessRun, WithoutADisplayTheWindowHostPlaysTheHeadlessDemo) {
    const ChildProcess::Outcome outcome = runHost({"--frames", "3"});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("no display available"), std::string::npos) << outcome.err;
    const std::string marker = "written to ";
    const auto at = outcome.out.find(marker);
    ASSERT_NE(at, std::string::npos) << outcome.out;
    std::string picture = outcome.out.substr(at + marker.size());
    picture = picture.substr(0, picture.find('\n'));
    EXPECT_TRUE(hostdump::isPng(picture)) << picture;
    std::filesystem::remove(picture);
}

TEST_F(HeadlessRun, UnwritableOutputsFailTheRun) {
    const ChildProcess::Outcome outcome =
        runHost({"--headless", "--frames", "1", "--dump", folder.file("no/such/folder/d.json")});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("no/such/folder/d.json"), std::string::npos) << outcome.err;
}
