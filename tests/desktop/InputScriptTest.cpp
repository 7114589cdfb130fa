/*
 * Feeds JSON event lists to the script parser and checks what comes out: the calls a recording
 * input receives frame by frame, or the error text of a refused list. The delivery tests parse a
 * list, deliver frames to a RecordingGameInput and compare its `calls`, one string per call in the
 * order received. The refusal table runs a single test body over many bad texts. The last two
 * tests cover files, first through loadFile and then through the host binary, where the exit
 * status, the error output and the absent dump are checked.
 */
#include <gtest/gtest.h>

#include "support/HostRun.h"
#include "RecordingGameInput.h"
#include "support/TempFolder.h"
#include "desktop/InputScript.h"

using desktop::InputScript;

// The list is not sorted by frame: the frame 3 events stand at positions 0, 2 and 4, between those
// of frames 0 and 1. They must come out as key, app, screenshot, so ordering by frame has to keep
// the script's order among events of the same frame.
TEST(InputScript, DeliversEachFrameInFrameThenScriptOrder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(R"([
        {"frame": 3, "type": "key", "key": "menu"},
        {"frame": 0, "type": "touch", "phase": "began", "x": 360, "y": 640.5},
        {"frame": 3, "type": "app", "event": "background"},
        {"frame": 1, "type": "touch", "phase": "ended", "x": 1, "y": 2, "id": 4, "note": "ignored"},
        {"frame": 3, "type": "screenshot", "path": "a.png"},
        {"frame": 0, "type": "key", "key": "back"}
    ])", error)) << error;
    EXPECT_EQ(script.lastFrame(), 3);

    RecordingGameInput input;
    std::vector<std::vector<std::string>> perFrame;
    // Runs one frame past lastFrame(). Frames 2 and 4 have no events, and both must still return
    // true with nothing recorded.
    for (int frame = 0; frame < 5; ++frame) {
        // The recorder appends, so without this each entry of perFrame would also hold the calls
        // of the frames before it.
        input.calls.clear();
        EXPECT_TRUE(script.deliverFrame(frame, input));
        perFrame.push_back(input.calls);
    }
    using Calls = std::vector<std::string>;
    // A recorded touch reads phase, id, x, y. "began" is 0, and the event gives no id, so the
    // second 0 is the default.
    EXPECT_EQ(perFrame[0], (Calls{"touch 0 0 360 640.5", "key 0"}));
    // "ended" is 2 and the id 4 is passed on. The extra "note" field neither fails the parse nor
    // shows up in the call.
    EXPECT_EQ(perFrame[1], (Calls{"touch 2 4 1 2"}));
    EXPECT_EQ(perFrame[2], Calls{});
    EXPECT_EQ(perFrame[3], (Calls{"key 1", "app 0", "screenshot a.png"}));
    EXPECT_EQ(perFrame[4], Calls{});
    EXPECT_EQ(script.pendingCount(), 0u);
}

// Together with the touches of the test above this pins the four phases: began 0, moved 1, ended
// 2, cancelled 3. The numbers are what the game receives, so reordering them breaks the script's
// meaning without a parse error.
TEST(InputScript, EveryPhaseAndAppEventMapsToTheEntryValues) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(R"([
        {"frame": 0, "type": "touch", "phase": "moved", "x": 0, "y": 0},
        {"frame": 0, "type": "touch", "phase": "cancelled", "x": 0, "y": 0},
        {"frame": 0, "type": "app", "event": "foreground"}
    ])", error)) << error;
    RecordingGameInput input;
    script.deliverFrame(0, input);
    EXPECT_EQ(input.calls, (std::vector<std::string>{"touch 1 0 0 0", "touch 3 0 0 0", "app 1"}));
}

// Keys by SDL's codes (Left is 0x40000050, Tab 9), Shift as 1; pad buttons
// and axes by SDL's game-controller numbers (A 0, d-pad left 13, left x 0).
TEST(InputScript, KeysAndPadEventsReachTheGameAsCodesAndPresses) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(R"([
        {"frame": 0, "type": "key", "key": "Left", "phase": "down"},
        {"frame": 0, "type": "key", "key": "left", "phase": "up"},
        {"frame": 0, "type": "key", "key": "Tab", "shift": true},
        {"frame": 0, "type": "key", "key": "back"},
        {"frame": 0, "type": "key", "key": "menu"},
        {"frame": 0, "type": "pad", "button": "a"},
        {"frame": 0, "type": "pad", "button": "dpleft", "phase": "down"},
        {"frame": 0, "type": "pad", "axis": "leftx", "value": -0.5}
    ])", error)) << error;
    RecordingGameInput input;
    script.deliverFrame(0, input);
    // Eight events give ten calls. Tab and pad "a" have no phase, so each is a full press: down,
    // then up in the same frame, while "phase": "down" gives the down alone. "Left" and "left"
    // yield the same code, 0x40000050 = 1073741904, so case does not matter there. "back" and
    // "menu" arrive as "key 0" and "key 1" instead of a keydown and keyup pair.
    EXPECT_EQ(input.calls, (std::vector<std::string>{"keydown 1073741904 0", "keyup 1073741904", "keydown 9 1",
                                                     "keyup 9", "key 0", "key 1", "pad 0 down", "pad 0 up",
                                                     "pad 13 down", "axis 0 -0.5"}));
}

TEST(InputScript, SkippedFramesStillDeliverAndAFailedScreenshotIsReported) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(R"([{"frame": 2, "type": "screenshot", "path": "x.png"},
                                 {"frame": 9, "type": "key", "key": "back"}])", error));
    RecordingGameInput input;
    input.screenshotsSucceed = false;
    // Frames 0 to 4 were not delivered, yet the event of frame 2 comes out at frame 5: whatever is
    // due by the given frame is delivered. The false result comes from the refused screenshot, not
    // from the skipped frames.
    EXPECT_FALSE(script.deliverFrame(5, input));
    EXPECT_EQ(input.calls, std::vector<std::string>{"screenshot x.png"});
    // The one still pending is the key of frame 9. The failed screenshot counts as delivered, so a
    // later frame does not try it again.
    EXPECT_EQ(script.pendingCount(), 1u);
}

// A script text and a piece of the error it must cause. Both are plain pointers, so the texts have
// to outlive the test run.
struct BadScript {
    const char* text;
    const char* expectedInError;

    // GoogleTest finds this through the argument's type and uses it to describe the parameter. It
    // prints the short expected message, which keeps the million-character script out of the
    // output.
    friend void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.expectedInError; }
};

// A million unclosed lists: a parser that recurses once per level could run out of stack here. The
// table expects an ordinary JSON error instead. The string lives at namespace scope because its
// row keeps only the c_str() pointer.
const std::string kDeepScript(1000000, '[');

class InputScriptRefuses : public ::testing::TestWithParam<BadScript> {};

// A refusal is all or nothing. In the row whose second entry is 7, the first event is valid, and
// events() must still be empty afterwards.
TEST_P(InputScriptRefuses, NamingEventAndField) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().expectedInError), std::string::npos) << error;
    EXPECT_TRUE(script.events().empty());
}

// The rows go from broken JSON, through the list itself and the common "frame" and "type" fields,
// to the fields of single event types. Event numbers in the messages count from 0. The "swipe" row
// spells out the whole list of known types, so adding a type means changing that row too. The
// 1e300 row is valid JSON but lies beyond the range of a float.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptRefuses,
    ::testing::Values(
        BadScript{"[{\"frame\": 0,", "not valid JSON"},
        BadScript{"", "not valid JSON"},
        BadScript{kDeepScript.c_str(), "not valid JSON"},
        BadScript{R"({"frame": 0, "type": "key", "key": "back"})", "a JSON list of events"},
        BadScript{R"([{"frame": 0, "type": "key", "key": "back"}, 7])", "event 1: expected an object"},
        BadScript{R"([{"type": "key", "key": "back"}])", "event 0: field \"frame\": missing"},
        BadScript{R"([{"frame": -1, "type": "key", "key": "back"}])", "event 0: field \"frame\": expected a whole number"},
        BadScript{R"([{"frame": 1.5, "type": "key", "key": "back"}])", "field \"frame\""},
        BadScript{R"([{"frame": "1", "type": "key", "key": "back"}])", "field \"frame\""},
        BadScript{R"([{"frame": 0}])", "event 0: field \"type\": missing"},
        BadScript{R"([{"frame": 0, "type": 3}])", "event 0: field \"type\""},
        BadScript{R"([{"frame": 0, "type": "swipe"}])", "unknown event type \"swipe\" (known: touch, key, pad, app, screenshot, coins_reward, purchase, host_state, tap)"},
        BadScript{R"([{"frame": 0, "type": "touch", "x": 1, "y": 2}])", "event 0 (\"touch\"): field \"phase\": missing"},
        BadScript{R"([{"frame": 0, "type": "touch", "phase": "up", "x": 1, "y": 2}])",
                  "field \"phase\": expected one of \"began\", \"moved\", \"ended\", \"cancelled\""},
        BadScript{R"([{"frame": 0, "type": "touch", "phase": "began", "y": 2}])", "field \"x\": missing"},
        BadScript{R"([{"frame": 0, "type": "touch", "phase": "began", "x": 1, "y": "2"}])", "field \"y\": expected a number"},
        BadScript{R"([{"frame": 0, "type": "touch", "phase": "began", "x": 1e300, "y": 2}])", "field \"x\": expected a number"},
        BadScript{R"([{"frame": 0, "type": "touch", "phase": "began", "x": 1, "y": 2, "id": -1}])", "field \"id\""},
        BadScript{R"([{"frame": 0, "type": "key", "key": "homer"}])", "event 0 (\"key\"): field \"key\": \"homer\" is no key"},
        BadScript{R"([{"frame": 0, "type": "key", "key": "Left", "phase": "held"}])", "field \"phase\": expected one of \"press\", \"down\", \"up\""},
        BadScript{R"([{"frame": 0, "type": "key", "key": "Tab", "shift": 1}])", "field \"shift\": expected true or false"},
        BadScript{R"([{"frame": 0, "type": "pad"}])", "event 0 (\"pad\"): field \"button\": a pad event needs \"button\" or \"axis\""},
        BadScript{R"([{"frame": 0, "type": "pad", "button": "z"}])", "field \"button\": \"z\" is no pad button"},
        BadScript{R"([{"frame": 0, "type": "pad", "axis": "leftz", "value": 0.5}])", "field \"axis\": \"leftz\" is no pad axis"},
        BadScript{R"([{"frame": 0, "type": "pad", "axis": "leftx", "value": 1.5}])", "field \"value\": expected a number from -1 to 1"},
        BadScript{R"([{"frame": 0, "type": "pad", "axis": "leftx"}])", "field \"value\": missing"},
        BadScript{R"([{"frame": 0, "type": "app", "event": "pause"}])", "field \"event\": expected one of \"background\", \"foreground\""},
        BadScript{R"([{"frame": 0, "type": "key", "key": "back"}, {"frame": 0, "type": "screenshot"}])",
                  "event 1 (\"screenshot\"): field \"path\": missing"},
        BadScript{R"([{"frame": 0, "type": "screenshot", "path": ""}])", "field \"path\": expected a non-empty string"}));

TEST(InputScript, MissingFileIsAnError) {
    TempFolder folder;
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.loadFile(folder.file("absent.json"), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    // A folder exists but is no script file. Here only the failure is required, not its wording.
    EXPECT_FALSE(script.loadFile(folder.path().string(), error));
}

TEST(InputScript, BinaryRefusesABadScriptBeforeRunning) {
    TempFolder folder;
    const std::string scriptPath = folder.write("bad.json", R"([{"frame": 0, "type": "touch", "phase": "began", "x": 1}])");
    HostRun host(folder);
    for (const char* mode : {"--headless", "--frames"}) {
        std::vector<std::string> options{"--script", scriptPath};
        // "--headless" is a complete option, while "--frames" needs its value. The second round
        // therefore runs without --headless and takes the windowed path.
        if (std::string(mode) == "--headless") options.push_back(mode);
        else options.insert(options.end(), {mode, "1"});
        // Either mode checks the script first: no window, no game, no dump.
        const HostRun::Result run = host.run(options, HostRun::noDisplay());
        EXPECT_EQ(run.outcome.exitStatus, 2) << mode;
        EXPECT_NE(run.err().find("event 0 (\"touch\"): field \"y\": missing"), std::string::npos) << run.err();
        EXPECT_FALSE(std::filesystem::exists(run.dumpPath)) << mode;
    }
}
