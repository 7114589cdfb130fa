/*
 * Rates each plan by forking the process, playing the shot in the child and sending one double
 * back through a pipe. The parent keeps up to jobs_ children running, collects them in the order
 * they were started and files each answer under its plan's index. A plan whose trial could not
 * start or did not finish keeps the failure value, so the result always has one entry per plan.
 */
#include "ShotTrials.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>

#include "GameDriver.h"
#include "LevelProbe.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The lowest finite double, so any real rating compares above it.
constexpr double kFailed = -std::numeric_limits<double>::max();

struct Running {
    pid_t pid = -1;
    int pipe = -1;
    size_t plan = 0;
};

[[noreturn]] void runTrial(GameDriver& driver, const ShotPlan& plan, const std::string& saveCopy, int out) {
    // The copy keeps its progress in a file of its own.
    engine::SettingsStore::getInstance().setFilePath(saveCopy);
    // Taken before the shot, since the rating is a difference between the two boards.
    const LevelProbe::Snapshot before = LevelProbe::snapshot();
    double value = kFailed;
    if (ShotPlayer::fire(driver, plan)) {
        ShotPlayer::waitForLanding(driver);
        value = ShotTrials::rating(before.goalCounted, before.gridBubbles);
    }
    // A single double fits in the pipe's buffer, so the child can finish without waiting for the
    // parent to read.
    const ssize_t written = write(out, &value, sizeof value);
    std::error_code ignored;
    std::filesystem::remove(saveCopy, ignored);
    std::filesystem::remove(saveCopy + ".bak", ignored);
    std::filesystem::remove(saveCopy + ".tmp", ignored);
    // No destructors and no leak report: this copy only answers one question.
    _exit(written == sizeof value ? 0 : 1);
}

// Blocks until the child answers or ends. The waitpid call also reaps it, so finished trials don't
// pile up as zombies. A value counts only together with exit status 0.
double collect(const Running& trial) {
    double value = kFailed;
    if (read(trial.pipe, &value, sizeof value) != sizeof value) value = kFailed;
    close(trial.pipe);
    int status = 0;
    waitpid(trial.pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? value : kFailed;
}

} // namespace

double ShotTrials::rating(int goalBefore, int gridBefore) {
    const LevelProbe::Snapshot after = LevelProbe::snapshot();
    // The shot adds a bubble of its own. From 40 to 41 bubbles means 0 taken; from 40 to 38 means
    // 3, the shot bubble included.
    const int taken = gridBefore + 1 - after.gridBubbles;
    if (after.goalReached) return 1e6 + taken;
    // One goal item with 3 bubbles taken and no like neighbours gives 1030; a shot that merely
    // sticks beside two of its colour gives 6.
    return 1000.0 * (after.goalCounted - goalBefore) + 10.0 * taken + 3.0 * LevelProbe::sameKeyAroundLanding();
}

std::vector<double> ShotTrials::rate(GameDriver& driver, const std::vector<ShotPlan>& plans) const {
    std::vector<double> values(plans.size(), kFailed);
    // What the copies start from must be on disk.
    engine::SettingsStore::getInstance().flush();
    // Fork copies unwritten stdio buffers too; emptied first, they cannot be printed a second time
    // by a child.
    std::fflush(nullptr);
    std::vector<Running> running;
    size_t next = 0;
    while (next < plans.size() || !running.empty()) {
        while (next < plans.size() && static_cast<int>(running.size()) < jobs_) {
            int ends[2];
            // Failing to get a pipe or a process only ends this round of starts. A running trial
            // is then collected and the plan is tried again; the loop gives up when none is
            // running.
            if (pipe(ends) != 0) break;
            const std::string saveCopy = saveFile_ + ".trial" + std::to_string(next);
            std::error_code ignored;
            std::filesystem::copy_file(saveFile_, saveCopy, std::filesystem::copy_options::overwrite_existing, ignored);
            const pid_t pid = fork();
            if (pid == 0) {
                close(ends[0]);
                runTrial(driver, plans[next], saveCopy, ends[1]);
            }
            // Closed before the next fork, so no later child inherits it. Otherwise a child that
            // died without answering would not give end of file, and the read in collect would
            // hang.
            close(ends[1]);
            if (pid < 0) {
                close(ends[0]);
                break;
            }
            running.push_back({pid, ends[0], next});
            ++next;
        }
        if (running.empty()) break;
        values[running.front().plan] = collect(running.front());
        running.erase(running.begin());
    }
    return values;
}
