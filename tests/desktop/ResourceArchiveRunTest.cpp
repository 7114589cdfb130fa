#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"

namespace {

const ChildProcess::EnvChanges kNoDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

// The bot's recorded session: the launch, the menu, the map, every level
// through its dialogs. The sanitizer build plays its first levels only.
#ifdef VOROD_SANITIZED_BUILD
constexpr int kSessionFrames = 20000;
#else
constexpr int kSessionFrames = 110450;
#endif

// The whole observable state but the time it took, which differs from run to run.
rapidjson::Document playSession(const std::string& resources, TempFolder& folder, const std::string& name,
                                const std::string& screenshot) {
    const std::string dumpPath = folder.file(name + ".json");
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--headless", "--resources", resources, "--save", folder.file(name + "-save.json"),
         "--seed", "1", "--frames", std::to_string(kSessionFrames), "--script",
         VOROD_SOURCE_DIR "/tests/autoplay/session/session_seed_1.json", "--dump", dumpPath, "--screenshot",
         screenshot},
        kNoDisplay);
    rapidjson::Document dump;
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_TRUE(hostdump::parse(dumpPath, dump)) << outcome.err;
    if (dump.IsObject()) dump.RemoveMember("timing");
    return dump;
}

TEST(ResourceArchive, TheWholeGamePlaysFromTheArchiveAsFromTheFolder) {
    TempFolder folder{"archive-run"};
    const rapidjson::Document fromFolder =
        playSession(VOROD_SOURCE_DIR "/Resources", folder, "folder", folder.file("folder.png"));
    const rapidjson::Document fromArchive = playSession(VOROD_GAME_ARCHIVE, folder, "archive", folder.file("archive.png"));
    ASSERT_TRUE(fromFolder.IsObject() && fromArchive.IsObject());
    for (const auto& member : fromFolder.GetObject()) {
        SCOPED_TRACE(member.name.GetString());
        ASSERT_TRUE(fromArchive.HasMember(member.name));
        EXPECT_TRUE(fromArchive[member.name] == member.value);
    }
    // Every sound was found and the last frame is drawn alike: pictures and fonts came out of the archive.
    for (const auto& sound : fromArchive["sounds"].GetArray()) EXPECT_TRUE(sound["found"].GetBool()) << sound["path"].GetString();
    EXPECT_TRUE(hostdump::isPng(folder.file("archive.png")));
    EXPECT_EQ(TempFolder::read(folder.file("archive.png")), TempFolder::read(folder.file("folder.png")));
}

TEST(ResourceArchive, ABrokenArchiveStopsTheStartWithAReason) {
    TempFolder folder{"archive-broken"};
    const std::string broken = folder.write("game.zip", "PK\x03\x04 this is no archive");
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--headless", "--resources", broken, "--save", folder.file("save.json"), "--frames", "5"},
        kNoDisplay);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("neither a folder nor a zip archive"), std::string::npos) << outcome.err;
}

} // namespace
