#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "VirtualDisplay.h"
#include "support/ChildProcess.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

// A player at the game's real window on a virtual X display. The game
// rewrites its dump every few frames; the player waits on that dump for
// what a person would wait to see, then clicks or presses keys through the
// X server (xdotool). Every wait is for a state of the game and bounded
// generously; none is a pause of fixed length, and the game runs until the
// player is done.
class WindowPlayer {
public:
    using Condition = std::function<bool(const rapidjson::Document&)>;

    // Game frames between two dumps.
    static constexpr int kDumpEvery = 3;
    // Game frames an input has to show its effect before it is given again
    // (a press the game was not ready for yet is lost, as with a person).
    static constexpr int kRetryFrames = 60;

    // Xvfb and xdotool are installed.
    static bool available();

    explicit WindowPlayer(const TempFolder& folder) : host_(folder) {}

    // Starts the display and `vorod` in a 360 x 640 window with `options`.
    ::testing::AssertionResult start(const std::vector<std::string>& options);

    // A first launch's way into level 1: Play on the main menu, then level
    // 1 on the map, until the level runs.
    ::testing::AssertionResult menuToLevelOne();

    // Until a dump shows `condition`.
    ::testing::AssertionResult waitFor(const std::string& what, const Condition& condition);
    // Until the game has run `frames` frames more than the last dump seen.
    ::testing::AssertionResult waitFrames(int frames);

    // Clicks window pixel (x, y) (a press and a release) until `effect` shows.
    ::testing::AssertionResult clickUntil(int x, int y, const std::string& effectName, const Condition& effect);
    // Presses the key (an xdotool key name) until `effect` shows.
    ::testing::AssertionResult pressUntil(const std::string& key, const std::string& effectName,
                                          const Condition& effect);
    // Holds the key down for `frames` game frames.
    ::testing::AssertionResult holdKey(const std::string& key, int frames);

    // Ends the game as closing its window does and reads its last dump.
    HostRun::Result finish();

    // The newest dump seen.
    const rapidjson::Document& seen() const { return seen_; }

private:
    // Reads the dump when the game has written a newer one.
    void refresh();
    int seenFrames() const;
    ::testing::AssertionResult xdotool(const std::vector<std::string>& arguments);
    ::testing::AssertionResult inputUntil(const std::function<::testing::AssertionResult()>& input,
                                          const std::string& effectName, const Condition& effect);
    ::testing::AssertionResult stateFailure(const std::string& waitingFor);

    VirtualDisplay display_;
    HostRun host_;
    HostRun::Background game_;
    std::string window_; // the X window's id
    rapidjson::Document seen_;
};
