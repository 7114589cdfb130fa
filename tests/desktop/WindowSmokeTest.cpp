#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "HostDump.h"
#include "support/TempFolder.h"

namespace {

// Starts a virtual X server on a display number of its own choosing and
// returns that number, or -1 when it does not come up.
int startVirtualDisplay(ChildProcess& server) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    // Only the write end goes to the server.
    fcntl(fds[1], F_SETFD, 0);
    const bool started = server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                       "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    std::string reply;
    if (started) {
        pollfd waiting{fds[0], POLLIN, 0};
        char buffer[32];
        // The server writes its display number and a newline once it accepts clients.
        while (reply.find('\n') == std::string::npos && poll(&waiting, 1, 30000) > 0) {
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            reply.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fds[0]);
    if (reply.find('\n') == std::string::npos) return -1;
    return std::atoi(reply.c_str());
}

std::string withoutLeakCheck() {
    const char* current = std::getenv("ASAN_OPTIONS");
    return std::string(current != nullptr ? current : "") + ":detect_leaks=0";
}

} // namespace

TEST(WindowSmoke, ClickAndBackKeyReachTheDemoInARealWindow) {
    if (!ChildProcess::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ChildProcess server;
    const int display = startVirtualDisplay(server);
    ASSERT_GE(display, 0) << "Xvfb did not start";

    TempFolder folder;
    const std::string script = folder.write("smoke.json", R"([
        {"frame": 5, "type": "touch", "phase": "began", "x": 360, "y": 640},
        {"frame": 7, "type": "touch", "phase": "ended", "x": 360, "y": 640},
        {"frame": 10, "type": "key", "key": "back"}
    ])");
    const std::string dumpPath = folder.file("dump.json");
    const ChildProcess::Outcome outcome = ChildProcess::run(
        {VOROD_HOST_BINARY, "--size", "360x640", "--save", folder.file("save.json"), "--script", script, "--frames",
         "20", "--dump", dumpPath, "--screenshot", folder.file("window.png")},
        {{"DISPLAY", ":" + std::to_string(display)},
         {"WAYLAND_DISPLAY", std::nullopt},
         {"SDL_AUDIODRIVER", "dummy"},
         // In a sanitized build the system's display stack leaks at exit from a driver
         // that is unloaded by then, so no suppression can name it. Our own code's
         // leaks are caught by the headless runs, which share it.
         {"ASAN_OPTIONS", withoutLeakCheck()}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("no display"), std::string::npos) << "fell back to headless: " << outcome.err;

    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump));
    EXPECT_EQ(dump["frames"].GetInt(), 20);
    EXPECT_GE(hostdump::messageTime(dump, "demo_touch_msg"), 0.0) << TempFolder::read(dumpPath);
    EXPECT_GE(hostdump::messageTime(dump, "demo_back_msg"), 0.0) << TempFolder::read(dumpPath);
    EXPECT_TRUE(hostdump::isPng(folder.file("window.png")));
}
