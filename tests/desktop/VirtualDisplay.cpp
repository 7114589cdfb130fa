/*
 * Starts Xvfb and learns its display number through a pipe, then builds the environment that sends
 * a game to that display. start has to succeed first, since the DISPLAY value comes from the
 * number it stores.
 */
#include "VirtualDisplay.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

bool VirtualDisplay::start(const std::string& screen) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // Only the write end goes to the server.
    fcntl(fds[1], F_SETFD, 0);
    const bool started = server_.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                        "-nolisten", "tcp", "-noreset"});
    // While this copy is open, a server that dies early would give no end of file, and the loop
    // would sit out its 30 second wait.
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
    if (reply.find('\n') == std::string::npos) return false;
    // atoi stops at the newline, so "99\n" gives 99.
    number_ = std::atoi(reply.c_str());
    return true;
}

ChildProcess::EnvChanges VirtualDisplay::windowEnvironment() const {
    // Options already set are kept; the leak switch goes last because the later setting wins.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return {{"DISPLAY", name()},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"ASAN_OPTIONS", std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0"}};
}

ChildProcess::EnvChanges VirtualDisplay::quietWindowEnvironment() const {
    ChildProcess::EnvChanges environment = windowEnvironment();
    environment.push_back({"SDL_AUDIODRIVER", "dummy"});
    return environment;
}
