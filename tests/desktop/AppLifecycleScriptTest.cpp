#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"

namespace {

// A headless script sends the phone's lifecycle: level 9 goes to the
// background, comes back, and the phone is short of memory.
TEST(AppLifecycleScript, BackgroundPausesTheLevelAndLowMemoryLetsItPlayOn) {
    TempFolder folder{"lifecycle-script"};
    const std::string script = folder.write("lifecycle.json", R"([
        { "frame": 200, "type": "app", "event": "background" },
        { "frame": 260, "type": "app", "event": "foreground" },
        { "frame": 270, "type": "app", "event": "lowMemory" }
    ])");
    const std::string dumpPath = folder.file("dump.json");
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--headless", "--level", "9", "--save", folder.file("save.json"), "--frames", "300",
         "--script", script, "--dump", dumpPath, "--screenshot", folder.file("end.png")},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));

    bool paused = false;
    for (const auto& dialog : dump["level"]["dialogs"].GetArray()) paused |= dialog["dialog"] == "VorodLullGame";
    EXPECT_TRUE(paused) << "the level's pause dialog opened in the background";
    int background = 0;
    int foreground = 0;
    for (const auto& record : dump["analytics"].GetArray()) {
        background += record["kind"] == "background";
        foreground += record["kind"] == "foreground";
    }
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);
    // The sixty frames away did not step the game.
    EXPECT_EQ(dump["timing"]["frames"].GetInt(), 240);
    EXPECT_NE(outcome.err.find("low memory:"), std::string::npos) << outcome.err;
    EXPECT_TRUE(hostdump::isPng(folder.file("end.png")));
}

} // namespace
