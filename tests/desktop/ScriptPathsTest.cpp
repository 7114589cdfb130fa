// A script's screenshot path once could point anywhere ("../victim"
// overwrote a file outside the working folder); scripts travel with bug
// reports, so a path in one stays inside the script's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostDump.h"
#include "support/HostRun.h"
#include "RecordingGameInput.h"
#include "desktop/InputScript.h"
#include "support/TempFolder.h"

namespace {

// The key event comes first so that the screenshot is event 1, counted from 0, which the refusal
// has to name. The path goes into the JSON as it is, so it must hold no quote or backslash.
std::string screenshotAt(int frame, const std::string& path) {
    return R"([{"frame": 0, "type": "key", "key": "back"}, {"frame": )" + std::to_string(frame) +
           R"(, "type": "screenshot", "path": ")" + path + R"("}])";
}

} // namespace

TEST(ScriptPaths, APathLeavingTheScriptsFolderIsRefusedNamingTheEvent) {
    TempFolder folder{"script-paths"};
    HostRun host(folder);
    // The script lies in the scripts folder, so the first two paths both lead to the victim file
    // one level up; the second hides its climb behind a subfolder. The third names the same file
    // from the root.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"../victim", "\"..\" is refused"},
        {"shots/../../victim", "\"..\" is refused"},
        {folder.file("victim"), "absolute path is refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Written anew for each case, so that one overwritten file cannot spoil the cases after
        // it.
        folder.write("victim", "kept");
        const std::string script = folder.write("scripts/attack.json", screenshotAt(5, c.path));
        const ChildProcess::Outcome outcome = host.headless({"--frames", "10", "--script", script}).outcome;
        // A refused script ends with 2, while a screenshot that cannot be written ends with 1, as
        // the next test shows.
        EXPECT_EQ(outcome.exitStatus, 2) << outcome.err;
        EXPECT_NE(outcome.err.find("event 1 (\"screenshot\"): field \"path\""), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
        EXPECT_EQ(TempFolder::read(folder.file("victim")), "kept");
    }
}

TEST(ScriptPaths, AScreenshotPathIsTakenFromTheScriptsFolderWhereverTheGameRuns) {
    TempFolder folder{"script-paths"};
    const std::string script = folder.write("report/replay.json", screenshotAt(5, "shots/frame5.png"));
    HostRun host(folder);
    const std::vector<std::string> options{"--save", folder.file("save.json"), "--frames", "10", "--script", script};
    const ChildProcess::Outcome outcome = host.headless(options).outcome;
    ASSERT_EQ(outcome.exitStatus, 1) << "the shots folder does not exist yet: " << outcome.err;
    // Only the folder changes between the two runs, so the success of the second shows that the
    // path was looked up beside the script.
    std::filesystem::create_directories(folder.file("report/shots"));
    const ChildProcess::Outcome written = host.headless(options).outcome;
    ASSERT_EQ(written.exitStatus, 0) << written.err;
    EXPECT_TRUE(hostdump::isPng(folder.file("report/shots/frame5.png")));

    desktop::InputScript parsed;
    std::string error;
    ASSERT_TRUE(parsed.parse(screenshotAt(1, "a.png"), error, "/some/folder")) << error;
    RecordingGameInput input;
    parsed.deliverFrame(1, input);
    // Only the last call is compared, so whatever the key event ahead of it records does not
    // matter.
    EXPECT_EQ(input.calls.back(), "screenshot /some/folder/a.png");
}
