/*
 * Plays one headless game of 300 frames with app events fed in from a script, then judges the
 * whole run by what it left behind: the JSON dump, the error output and the last screenshot.
 */
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "support/HostDump.h"
#include "support/HostRun.h"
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
    // The last event comes at frame 270, so 30 more frames run after the memory warning and show
    // that the game goes on.
    const HostRun::Result run = HostRun(folder).headless(
        {"--level", "9", "--frames", "300", "--script", script, "--screenshot", folder.file("end.png")});
    const ChildProcess::Outcome& outcome = run.outcome;
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const rapidjson::Document& dump = run.dump;
    ASSERT_TRUE(dump.IsObject());

    bool paused = false;
    for (const auto& dialog : dump["level"]["dialogs"].GetArray()) paused |= dialog["dialog"] == "VorodLullGame";
    EXPECT_TRUE(paused) << "the level's pause dialog opened in the background";
    // The events are counted, not just looked for, so one reported twice fails as well as one that
    // is missing.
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
    // The memory warning is looked for in the error output, not in the dump.
    EXPECT_NE(outcome.err.find("low memory:"), std::string::npos) << outcome.err;
    EXPECT_TRUE(hostdump::isPng(folder.file("end.png")));
}

} // namespace
