/*
 * Runs a child program with its output sent to files, and waits for it with a time limit. start
 * spawns it, running and terminate may be called meanwhile, and finish or stop ends the use. They
 * share pid_, which is -1 when there is no child, and reaped_, which records that the child has
 * been waited for. After that its pid may belong to another process, so it must not be signalled
 * again.
 */
#include "support/ChildProcess.h"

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

// Set by the build for its speed (tests/CMakeLists.txt), a little inside
// CTest's own limit: only a hang reaches it, never a slow machine.
#ifdef VOROD_CHILD_DEADLINE_SECONDS
constexpr auto kRunDeadline = std::chrono::seconds(VOROD_CHILD_DEADLINE_SECONDS);
#else
constexpr auto kRunDeadline = std::chrono::seconds(480);
#endif
// How long a child asked to end may take before it is killed.
constexpr auto kStopGrace = std::chrono::seconds(30);
// waitpid takes no timeout, so a bounded wait is a series of non-blocking polls this far apart.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// Leaves out every variable named in the changes, then appends those with a value, so none appears
// twice and nullopt means removal. The test's own environment stays as it is.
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

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn.
// The closing null ends the array, as the spawn call requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// A child ended by a signal has no exit code and gives -1.
int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

// Reaps `pid` if it ended by `until`; true when it did.
bool reapBy(pid_t pid, std::chrono::steady_clock::time_point until, int& waitStatus) {
    for (;;) {
        const pid_t got = waitpid(pid, &waitStatus, WNOHANG);
        // Errors other than an interrupted call, such as no such child, count as ended; polling on
        // would only run into the time limit.
        if (got == pid || (got < 0 && errno != EINTR)) return true;
        // Checked after the poll, so even a time long past gives one look, which running() uses.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace

std::chrono::seconds ChildProcess::deadline() { return kRunDeadline; }

ChildProcess::Outcome ChildProcess::run(const std::vector<std::string>& argv, const EnvChanges& env) {
    ChildProcess child;
    // The result can be ignored: after a failed start, finish returns the reason in err.
    child.start(argv, env);
    return child.finish();
}

ChildProcess::ChildProcess() = default;

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::start(const std::vector<std::string>& argv, const EnvChanges& env) {
    stop();
    output_ = std::make_unique<TempFolder>("child");
    startError_.clear();
    const std::string outPath = output_->file("out");
    const std::string errPath = output_->file("err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input gets end of file instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Files, unlike pipes, cannot fill up and block a child while the test is not reading.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> args = argv;
    std::vector<std::string> environment = changedEnvironment(env);
    std::vector<char*> argPointers = pointers(args);
    std::vector<char*> envPointers = pointers(environment);
    // argv must hold at least the program name. The call returns its error number instead of
    // setting errno.
    const int spawned = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // A failed spawn may leave any value in pid_, and the other methods would take it for a
        // child.
        pid_ = -1;
        startError_ = "could not start " + args[0] + ": " + std::strerror(spawned);
        return false;
    }
    started_ = std::chrono::steady_clock::now();
    reaped_ = false;
    return true;
}

bool ChildProcess::running() {
    if (pid_ <= 0 || reaped_) return false;
    // If this poll reaps the child, its status stays in waitStatus_ for finish, which must not
    // wait a second time.
    reaped_ = reapBy(pid_, std::chrono::steady_clock::time_point::min(), waitStatus_);
    return !reaped_;
}

void ChildProcess::terminate() {
    if (running()) kill(pid_, SIGTERM);
}

ChildProcess::Outcome ChildProcess::finish() {
    Outcome outcome;
    if (pid_ <= 0) {
        outcome.err = startError_;
        return outcome;
    }
    bool killed = false;
    // The limit runs from the start, not from this call: with 480 s and a test that worked for 100
    // s first, 380 s remain.
    if (!reaped_ && !reapBy(pid_, started_ + kRunDeadline, waitStatus_)) {
        kill(pid_, SIGKILL);
        // Collects the killed child before its files are read.
        waitpid(pid_, &waitStatus_, 0);
        killed = true;
    }
    reaped_ = true;
    outcome.exitStatus = killed ? -1 : statusOf(waitStatus_);
    outcome.out = TempFolder::read(output_->file("out"));
    outcome.err = TempFolder::read(output_->file("err"));
    if (killed) outcome.err += "\n(killed: still running after " + std::to_string(kRunDeadline.count()) + " s)\n";
    pid_ = -1;
    return outcome;
}

// Harmless without a child, so start and the destructor call it unconditionally.
void ChildProcess::stop() {
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGTERM);
        if (!reapBy(pid_, std::chrono::steady_clock::now() + kStopGrace, waitStatus_)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &waitStatus_, 0);
        }
    }
    pid_ = -1;
    reaped_ = false;
    output_.reset();
}

bool ChildProcess::onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string rest = path;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
        // Needed for the last folder: npos + 1 is 0, so the same rest would be searched forever.
        if (colon == std::string::npos) break;
        rest = rest.substr(colon + 1);
    }
    return false;
}
