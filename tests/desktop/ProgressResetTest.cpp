/*
 * Tests the progress reset both through the real binary, started with its command-line option, and
 * by calling the reset function directly for its return value, list of removed paths and error
 * text. The tests that need old progress seed a scratch folder in which the progress files share
 * one marker text, so leftovers can be told from newly written files.
 */
#include <gtest/gtest.h>

#include "support/HostRun.h"
#include "support/TempFolder.h"
#include "desktop/ProgressReset.h"

namespace {

void writeOldProgress(const TempFolder& folder) {
    for (const char* name : {"settings.json", "settings.json.bak", "settings.json.analytics.jsonl"}) folder.write(name, "old-progress");
    folder.write("notes.txt", "not progress");
}

} // namespace

TEST(ProgressReset, BinaryRemovesStoreBackupAndAnalyticsThenStartsAfresh) {
    TempFolder folder;
    writeOldProgress(folder);
    HostRun host(folder);
    const ChildProcess::Outcome outcome =
        host.headless({"--reset-progress", "--save", folder.file("settings.json"), "--frames", "2"}).outcome;
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("removed " + folder.file("settings.json.bak")), std::string::npos) << outcome.out;
    // The game goes on to run after the reset and may write these names again, so the test looks
    // for the old text, not for missing files.
    for (const char* name : {"settings.json", "settings.json.bak", "settings.json.analytics.jsonl"}) {
        EXPECT_EQ(TempFolder::read(folder.file(name)).find("old-progress"), std::string::npos) << name;
    }
    EXPECT_EQ(TempFolder::read(folder.file("notes.txt")), "not progress");
}

TEST(ProgressReset, AFolderInAFilesPlaceFailsButTheRestGoes) {
    TempFolder folder;
    writeOldProgress(folder);
    std::filesystem::remove(folder.file("settings.json.bak"));
    // The file has to go first, because a directory cannot be created over it.
    std::filesystem::create_directory(folder.file("settings.json.bak"));
    std::vector<std::string> removed;
    std::string error;
    EXPECT_FALSE(desktop::ProgressReset::run(folder.file("settings.json"), removed, error));
    EXPECT_NE(error.find("settings.json.bak"), std::string::npos) << error;
    // The vector comparison also fixes the order: the store, then the analytics. The backup that
    // failed between them is not listed and does not stop the later removal.
    EXPECT_EQ(removed, (std::vector<std::string>{folder.file("settings.json"), folder.file("settings.json.analytics.jsonl")}));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("settings.json.bak")));
}

TEST(ProgressReset, NothingToRemoveIsNoFailure) {
    TempFolder folder;
    std::vector<std::string> removed;
    std::string error;
    EXPECT_TRUE(desktop::ProgressReset::run(folder.file("settings.json"), removed, error)) << error;
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(desktop::ProgressReset::run("", removed, error));
}
