/*
 * Drives a running game through xdotool and judges the outcome from the dump that the game keeps
 * rewriting. start() has to come first, since it launches the game and stores the window id that
 * clicks and focus requests use. Waiting goes through waitFor(), which polls refresh() until the
 * dump held in seen_ meets a condition, the game ends or time runs out. Clicks and key presses
 * wrap that wait in inputUntil(), which repeats the input when no effect shows. Frame targets
 * count from seen_, so they are relative to the last dump read.
 */
#include "WindowPlayer.h"

#include <chrono>
#include <thread>

#include "support/HostDump.h"

namespace {

using Clock = std::chrono::steady_clock;

// However loaded the machine, a screen change comes within this; only a
// game that is stuck waits it out.
Clock::duration waitBound() { return ChildProcess::deadline() / 4; }

constexpr auto kPollInterval = std::chrono::milliseconds(20);

} // namespace

bool WindowPlayer::available() { return VirtualDisplay::available() && ChildProcess::onPath("xdotool"); }

::testing::AssertionResult WindowPlayer::start(const std::vector<std::string>& options) {
    if (!display_.start()) return ::testing::AssertionFailure() << "Xvfb did not start";
    std::vector<std::string> windowOptions{"--size", "360x640", "--dump-every", std::to_string(kDumpEvery)};
    windowOptions.insert(windowOptions.end(), options.begin(), options.end());
    if (!host_.start(game_, windowOptions, display_.quietWindowEnvironment())) {
        return ::testing::AssertionFailure() << game_.finish().err();
    }

    // The first dump comes from the game's loop, so its window is up by then.
    if (auto up = waitFor("the first frame", [](const rapidjson::Document&) { return true; }); !up) return up;
    // The anchors accept only the exact title, and DISPLAY points the search at the virtual
    // display instead of the desktop running the test.
    const ChildProcess::Outcome search =
        ChildProcess::run({"xdotool", "search", "--name", "^Vorod$"}, {{"DISPLAY", display_.name()}});
    // xdotool prints one id per line and the first is taken; without a newline, find() gives npos
    // and the whole output is kept.
    window_ = search.out.substr(0, search.out.find('\n'));
    if (search.exitStatus != 0 || window_.empty()) {
        return ::testing::AssertionFailure() << "the game's window was not found: " << search.err;
    }
    return ::testing::AssertionSuccess();
}

// Gives -1 before the first dump, so a dump at frame 0 already counts as newer.
int WindowPlayer::seenFrames() const {
    return seen_.IsObject() && seen_.HasMember("frames") && seen_["frames"].IsInt() ? seen_["frames"].GetInt() : -1;
}

void WindowPlayer::refresh() {
    rapidjson::Document dump;
    // An unreadable dump is passed over and seen_ keeps the last good one. This check also lets
    // conditions read "frames" as an integer without testing it.
    if (!hostdump::parse(game_.dumpPath(), dump) || !dump.HasMember("frames") || !dump["frames"].IsInt()) return;
    if (dump["frames"].GetInt() > seenFrames()) seen_.Swap(dump);
}

::testing::AssertionResult WindowPlayer::stateFailure(const std::string& waitingFor) {
    std::string last = "none";
    if (seen_.IsObject()) {
        last = "frame " + std::to_string(seenFrames()) + ", screen " + hostdump::runningScreen(seen_);
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "waiting for " << waitingFor << "; last dump seen: " << last;
    // A game still running after a timeout is left running; its exit status and error output are
    // added only once it has ended.
    if (!game_.process().running()) {
        const HostRun::Result ended = game_.finish();
        failure << "; the game ended with status " << ended.outcome.exitStatus << ":\n" << ended.err();
    }
    return failure;
}

::testing::AssertionResult WindowPlayer::waitFor(const std::string& what, const Condition& condition) {
    const auto until = Clock::now() + waitBound();
    for (;;) {
        // Reading and judging come before the process and clock checks, so a condition already met
        // succeeds without a sleep, even if the game has just ended.
        refresh();
        if (seen_.IsObject() && condition(seen_)) return ::testing::AssertionSuccess();
        if (!game_.process().running() || Clock::now() > until) return stateFailure(what);
        std::this_thread::sleep_for(kPollInterval);
    }
}

::testing::AssertionResult WindowPlayer::waitFrames(int frames) {
    // With frame 30 last seen, 10 more gives a target of 40; if dumps come at 39 and 42, the wait
    // ends at 42, hence the >= below.
    const int target = seenFrames() + frames;
    return waitFor("frame " + std::to_string(target), [target](const rapidjson::Document& dump) {
        return dump["frames"].GetInt() >= target;
    });
}

::testing::AssertionResult WindowPlayer::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const ChildProcess::Outcome outcome = ChildProcess::run(argv, {{"DISPLAY", display_.name()}});
    if (outcome.exitStatus == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "xdotool failed (" << outcome.exitStatus << "): " << outcome.err;
}

::testing::AssertionResult WindowPlayer::inputUntil(const std::function<::testing::AssertionResult()>& input,
                                                    const std::string& effectName, const Condition& effect) {
    const auto until = Clock::now() + waitBound();
    while (Clock::now() <= until) {
        if (auto given = input(); !given) return given;
        // If frame 120 was last seen, the wait below also ends at a dump from frame 180 on, and
        // the input is repeated. An effect that comes later than that can therefore meet a second
        // input.
        const int retryAt = seenFrames() + kRetryFrames;
        const ::testing::AssertionResult shown = waitFor(effectName, [&](const rapidjson::Document& dump) {
            return effect(dump) || dump["frames"].GetInt() >= retryAt;
        });
        if (!shown) return shown;
        // The wait succeeds for the effect or for the retry frame alike, so the same dump is
        // tested again to tell them apart.
        if (effect(seen_)) return ::testing::AssertionSuccess();
    }
    return stateFailure(effectName);
}

::testing::AssertionResult WindowPlayer::clickUntil(int x, int y, const std::string& effectName,
                                                    const Condition& effect) {
    return inputUntil(
        [&] {
            // One xdotool call moves the pointer and then clicks button 1 where it stands, with
            // the coordinates relative to the game's window.
            return xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
        },
        effectName + " after a click at " + std::to_string(x) + "," + std::to_string(y), effect);
}

::testing::AssertionResult WindowPlayer::pressUntil(const std::string& key, const std::string& effectName,
                                                    const Condition& effect) {
    return inputUntil(
        [&] {
            // Keys go to the window that has the focus.
            if (auto focused = xdotool({"windowfocus", "--sync", window_}); !focused) return focused;
            return xdotool({"key", key});
        },
        effectName + " after " + key, effect);
}

::testing::AssertionResult WindowPlayer::holdKey(const std::string& key, int frames) {
    if (auto focused = xdotool({"windowfocus", "--sync", window_}); !focused) return focused;
    if (auto down = xdotool({"keydown", key}); !down) return down;
    const ::testing::AssertionResult held = waitFrames(frames);
    // The key is released even when the wait failed, or it would stay down on the display; the
    // wait's failure is then reported first.
    const ::testing::AssertionResult up = xdotool({"keyup", key});
    return !held ? held : up;
}

::testing::AssertionResult WindowPlayer::menuToLevelOne() {
    // Design units map to the 360 x 640 window at half scale, y down.
    if (auto menu = waitFor("the main menu", [](const auto& d) { return hostdump::rootShows(d, "mainMenu"); }); !menu) {
        return menu;
    }
    if (auto map = clickUntil(180, 340, "the level map", [](const auto& d) { return hostdump::rootShows(d, "levelMap"); });
        !map) {
        return map;
    }
    if (auto start = clickUntil(180, 126, "level 1's start dialog",
                                [](const auto& d) { return hostdump::rootShows(d, "levelStartDialog"); });
        !start) {
        return start;
    }
    // The dialog's Play, once its entry has played.
    if (auto left = clickUntil(180, 479, "the way into level 1",
                               [](const auto& d) { return hostdump::runningScreen(d) != "OneScene"; });
        !left) {
        return left;
    }
    // No input is given here: the clicking stopped once the menu scene was left, so none is
    // repeated while the level comes up.
    return waitFor("level 1", [](const auto& d) { return hostdump::runningScreen(d) == "DizurevevScene"; });
}

HostRun::Result WindowPlayer::finish() {
    game_.process().terminate();
    return game_.finish();
}
