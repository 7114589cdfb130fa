#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// Runs programs for the host tests: the real `vorod` binary and Xvfb.
class ChildProcess {
public:
    // Environment changes: a value sets the variable, nullopt removes it.
    using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

    struct Outcome {
        int exitStatus = -1; // -1: did not start or was killed
        std::string out;
        std::string err;
    };

    // Runs to the end (killed after a generous deadline so a hang fails the
    // test instead of blocking the suite).
    static Outcome run(const std::vector<std::string>& argv, const EnvChanges& env = {});

    // Starts a program that keeps running, its output discarded; stopped
    // (and reaped) on destruction. Descriptors without close-on-exec are
    // inherited, so the child can report on a pipe.
    bool start(const std::vector<std::string>& argv);
    void stop();
    ~ChildProcess() { stop(); }

    static bool onPath(const std::string& program);

private:
    pid_t pid_ = -1;
};
