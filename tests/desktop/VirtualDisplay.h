#pragma once
#include <string>

#include "support/ChildProcess.h"

// A virtual X server (Xvfb) for the window tests, on a display number of its
// own choosing; stopped on destruction.
class VirtualDisplay {
public:
    static bool available() { return ChildProcess::onPath("Xvfb"); }

    // False when the server does not come up. `screen` is the server's
    // screen, "WIDTHxHEIGHTxDEPTH".
    bool start(const std::string& screen = "1024x768x24");
    // ":N" once started.
    std::string name() const { return ":" + std::to_string(number_); }

    // What a windowed `vorod` needs: this display, no Wayland, and no leak
    // check in a sanitized build (the system's display stack leaks at exit
    // from a driver that is unloaded by then, so no suppression can name it;
    // our own code's leaks are caught by the headless runs, which share it).
    ChildProcess::EnvChanges windowEnvironment() const;
    // The same without sound: SDL's dummy audio driver, whatever the machine has.
    ChildProcess::EnvChanges quietWindowEnvironment() const;

private:
    ChildProcess server_;
    int number_ = -1;
};
