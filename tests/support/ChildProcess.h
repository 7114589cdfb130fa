#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class TempFolder;

// Runs programs for the host tests: the real `vorod` binary, the bot, Xvfb,
// xdotool. Every wait is bounded by a deadline set for the build's speed
// (a little inside CTest's own limit), so a hang fails the test with what
// the child printed instead of blocking the suite.
class ChildProcess {
public:
    // Environment changes: a value sets the variable, nullopt removes it.
    using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

    struct Outcome {
        int exitStatus = -1; // -1: did not start or was killed
        std::string out;
        std::string err;
    };

    // The longest a child may run; only a hang reaches it.
    static std::chrono::seconds deadline();

    // Runs to the end.
    static Outcome run(const std::vector<std::string>& argv, const EnvChanges& env = {});

    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts a program that runs beside the test, its output kept for
    // `finish`. Descriptors without close-on-exec are inherited, so the
    // child can report on a pipe. False (with the reason for `finish`)
    // when it did not start.
    bool start(const std::vector<std::string>& argv, const EnvChanges& env = {});
    // Still running (not yet reaped).
    bool running();
    // Asks it to end, as closing its window or a shutdown does.
    void terminate();
    // Waits for its end (killed at the deadline) and gives what it printed.
    Outcome finish();
    // Ends it (SIGTERM) and reaps it, its output dropped; done on destruction.
    void stop();

    static bool onPath(const std::string& program);

private:
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_;
    int waitStatus_ = 0;
    bool reaped_ = false;
    std::string startError_;
    std::unique_ptr<TempFolder> output_;
};
