/*
 * Starts other programs with posix_spawnp in two ways. The blocking way sends the child's output
 * to files in a temporary folder, polls until the child ends or the deadline passes, and then
 * reads the files back. The other way leaves the child running and keeps its process id in pid_,
 * which stop() uses to end and reap it. In both, standard input is /dev/null, so a child that
 * reads it gets end of file.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/TempFolder.h"

extern char** environ;

namespace {

// An emulated build (arm64 under qemu) runs about twelve times slower.
#ifdef VOROD_EMULATED_BUILD
constexpr auto kRunDeadline = std::chrono::seconds(1200);
#else
constexpr auto kRunDeadline = std::chrono::seconds(120);
#endif

// Every inherited entry whose name is changed is dropped first, and the set values are appended
// after that, so a new value never stands beside the old one. A nullopt change is only dropped.
std::vector<std::string> changedEnvironment(const ChildProcess::EnvChanges& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& change : changes) replaced = replaced || change.first == name;
        if (!replaced) result.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) result.push_back(name + "=" + *value);
    }
    return result;
}

// The result points into `strings`, which must outlive it and stay unchanged until the spawn. The
// closing null pointer marks the end of the list for the spawn call.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// A child ended by a signal has no exit code, so it counts as -1, also after the kill at the
// deadline.
int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

} // namespace

ChildProcess::Outcome ChildProcess::run(const std::vector<std::string>& argv, const EnvChanges& env) {
    Outcome outcome;
    const TempFolder folder("child");
    const std::string outPath = folder.file("out");
    const std::string errPath = folder.file("err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> args = argv;
    std::vector<std::string> environment = changedEnvironment(env);
    std::vector<char*> argPointers = pointers(args);
    std::vector<char*> envPointers = pointers(environment);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror gets `spawned` and not errno.
    if (spawned != 0) {
        outcome.err = std::string("could not start ") + args[0] + ": " + std::strerror(spawned);
        return outcome;
    }

    const auto deadline = std::chrono::steady_clock::now() + kRunDeadline;
    int waitStatus = 0;
    // With WNOHANG, waitpid returns 0 as long as the child still runs.
    while (waitpid(pid, &waitStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // SIGKILL only ends the child; this second wait reaps it and fetches its status.
            waitpid(pid, &waitStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.exitStatus = statusOf(waitStatus);
    outcome.out = TempFolder::read(outPath);
    outcome.err = TempFolder::read(errPath);
    return outcome;
}

bool ChildProcess::start(const std::vector<std::string>& argv) {
    // pid_ holds one child only, so an earlier one is ended before its id is overwritten.
    stop();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> args = argv;
    std::vector<char*> argPointers = pointers(args);
    const int spawned = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) pid_ = -1;
    return spawned == 0;
}

void ChildProcess::stop() {
    // kill() takes 0 and -1 as whole groups of processes, so this guard must come before it. It
    // also makes a second stop() do nothing.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int waitStatus = 0;
    waitpid(pid_, &waitStatus, 0);
    pid_ = -1;
}

bool ChildProcess::onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string rest = path;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        // Without a colon left, the count is npos and the whole rest is the last folder.
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) break;
        rest = rest.substr(colon + 1);
    }
    return false;
}
