#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// The bot's recorded session (seed 3): the launch, the menu, the map, every level
// through its dialogs. The sanitizer build plays its first levels only.
#ifdef VOROD_SANITIZED_BUILD
constexpr int kSessionFrames = 20000;
#else
constexpr int kSessionFrames = 111822;
#endif

// The whole observable state but the time it took, which differs from run to run.
rapidjson::Document playSession(HostRun& host, const std::string& resources, const std::string& screenshot) {
    HostRun::Result run = host.headless({"--resources", resources, "--seed", "3", "--frames",
                                         std::to_string(kSessionFrames), "--script",
                                         VOROD_SOURCE_DIR "/tests/autoplay/session/session_seed_3.json",
                                         "--screenshot", screenshot});
    EXPECT_EQ(run.outcome.exitStatus, 0) << run.err();
    EXPECT_TRUE(run.dump.IsObject()) << run.err();
    if (run.dump.IsObject()) run.dump.RemoveMember("timing");
    return std::move(run.dump);
}

TEST(ResourceArchive, TheWholeGamePlaysFromTheArchiveAsFromTheFolder) {
    TempFolder folder{"archive-run"};
    HostRun host(folder);
    const rapidjson::Document fromFolder = playSession(host, VOROD_SOURCE_DIR "/Resources", folder.file("folder.png"));
    const rapidjson::Document fromArchive = playSession(host, VOROD_GAME_ARCHIVE, folder.file("archive.png"));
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
    const ChildProcess::Outcome outcome = HostRun(folder).headless({"--resources", broken, "--frames", "5"}).outcome;
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("neither a folder nor a zip archive"), std::string::npos) << outcome.err;
}

} // namespace
