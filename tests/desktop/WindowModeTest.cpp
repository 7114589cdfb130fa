#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VirtualDisplay.h"
#include "WindowPlayer.h"
#include "desktop/WindowHost.h"
#include "desktop/WindowMode.h"
#include "support/ChildProcess.h"
#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// Runs body in a child process and gives its exit status. The child leaves
// with _exit: the display stack it loads leaks at exit from a driver that is
// gone by then, which a sanitized build would report.
int inChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits, event by event, until the window says it has that size; false
// when it never does.
bool waitForSize(SDL_Window* window, int width, int height) {
    for (int i = 0; i < 100; ++i) {
        SDL_Event event;
        while (SDL_WaitEventTimeout(&event, 50)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                event.window.data1 == width && event.window.data2 == height) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                return w == width && h == height;
            }
        }
    }
    return false;
}

// Sets environment variables for the life of the object.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const ChildProcess::EnvChanges& changes) {
        for (const auto& [name, value] : changes) {
            const char* before = std::getenv(name.c_str());
            saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    ChildProcess::EnvChanges saved_;
};

} // namespace

// Xvfb has no window manager: nobody restores a window that leaves
// fullscreen, and SDL would go on reporting the screen's 1024 x 768.
TEST(WindowMode, LeavingFullscreenGivesTheWindowItsSizeBackWithoutAWindowManager) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    const ScopedEnvironment environment({{"DISPLAY", display.name()}, {"WAYLAND_DISPLAY", std::nullopt}});
    const int status = inChild([] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 10;
        SDL_Window* window = SDL_CreateWindow("Vorod", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 360, 640,
                                              SDL_WINDOW_RESIZABLE);
        if (!window) return 11;
        desktop::WindowMode mode(window);
        if (!mode.toggleFullscreen() || !waitForSize(window, 1024, 768)) return 12;
        if (!mode.toggleFullscreen() || !waitForSize(window, 360, 640)) return 13;
        if (mode.isFullscreen()) return 14;
        // And once more: the second time round is where the size used to stick.
        if (!mode.toggleFullscreen() || !waitForSize(window, 1024, 768)) return 15;
        if (!mode.toggleFullscreen() || !waitForSize(window, 360, 640)) return 16;
        return 0;
    });
    EXPECT_EQ(status, 0) << "10: no video, 11: no window, 12 and 15: no fullscreen, 13 and 16: the size did not come "
                            "back, 14: still fullscreen";
}

// The host itself, F11 pressed twice in a window with no window manager:
// the window reports the screen's size and then its own again.
TEST(WindowMode, F11TwiceGivesTheGameItsWindowBack) {
    if (!WindowPlayer::available()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    TempFolder folder;
    WindowPlayer player(folder);
    ASSERT_TRUE(player.start({}));
    ASSERT_TRUE(player.waitFor("the main menu", [](const auto& d) { return hostdump::rootShows(d, "mainMenu"); }));
    ASSERT_TRUE(player.pressUntil("F11", "the window filling the screen", [](const auto& d) {
        return d["window"]["fullscreen"].GetBool() && d["window"]["width"].GetInt() == 1024;
    }));
    ASSERT_TRUE(player.pressUntil("F11", "the window back at its size", [](const auto& d) {
        return !d["window"]["fullscreen"].GetBool() && d["window"]["width"].GetInt() == 360 &&
               d["window"]["height"].GetInt() == 640;
    }));
    const HostRun::Result run = player.finish();
    EXPECT_TRUE(run.succeeded());
}

// Docks put a window under the desktop entry whose StartupWMClass is the
// window's WM_CLASS.
TEST(WindowClass, TheWindowsClassIsTheDesktopEntrysStartupWMClass) {
    if (!VirtualDisplay::available() || !ChildProcess::onPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    std::ifstream entry(VOROD_SOURCE_DIR "/packaging/com.trovalink.vorod.desktop.in");
    std::string line, windowClass;
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0) windowClass = line.substr(15);
    ASSERT_FALSE(windowClass.empty()) << "the desktop entry names no StartupWMClass";

    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    TempFolder folder;
    HostRun host(folder);
    HostRun::Background game;
    ASSERT_TRUE(host.start(game, {"--size", "360x640", "--frames", "3000"}, display.quietWindowEnvironment()));
    // Waits until a window of that class shows.
    const ChildProcess::Outcome found = ChildProcess::run(
        {"xdotool", "search", "--sync", "--class", "^" + windowClass + "$"}, {{"DISPLAY", display.name()}});
    EXPECT_EQ(found.exitStatus, 0) << found.err;
    EXPECT_FALSE(found.out.empty());
    game.process().terminate();
    game.finish();
}

TEST(WindowHost, AWindowTooBigForTheDisplayIsMadeSmallerInItsShapeAndPlacedOnTheScreen) {
    const struct {
        const char* name;
        desktop::FrameSize wanted;
        desktop::DisplayArea usable;
        desktop::FrameSize size;
        int x, y;
    } cases[] = {
        {"fits: centred", {360, 640}, {0, 0, 1024, 768}, {360, 640}, 332, 64},
        {"too tall: the full height", {1080, 1920}, {0, 0, 1024, 768}, {432, 768}, 296, 0},
        {"under a top panel", {1080, 1920}, {0, 32, 1920, 1048}, {589, 1048}, 665, 32},
        {"too wide", {2000, 500}, {100, 0, 1000, 1000}, {1000, 250}, 100, 375},
        {"on a second display", {360, 640}, {1920, 0, 1280, 1024}, {360, 640}, 2380, 192},
    };
    for (const auto& c : cases) {
        const desktop::WindowPlacement placement = desktop::WindowHost::placeInUsableArea(c.wanted, c.usable);
        EXPECT_EQ(placement.size.width, c.size.width) << c.name;
        EXPECT_EQ(placement.size.height, c.size.height) << c.name;
        EXPECT_EQ(placement.x, c.x) << c.name;
        EXPECT_EQ(placement.y, c.y) << c.name;
    }
}
