/*
 * Drives the process-wide SettingsStore against real files in a temporary folder. The usual path
 * is to point it at a file, set values, flush, then load again and compare what comes back.
 * Loading happens in setFilePath, so calling it again with the same path is how a test rereads the
 * disk and drops whatever was not flushed. As the store and the log sink outlive a test, the
 * fixture resets both around it and gathers warnings in logged_. The later tests put odd file
 * types, leftovers, unwritable paths and killed writers in the store's way.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/StoreTransaction.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Only names the path: no file exists until a test flushes or writes one, and each test calls
    // setFilePath itself. The store is a singleton, so values of the previous test would still be
    // there without the clear, and a warning that is logged once could stay silent here if an
    // earlier test had already caused it.
    void SetUp() override {
        path_ = folder_.file("settings.json");
        store().clearForTests();
        Log::resetOnceMemory();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) logged_.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captured this fixture, which is destroyed after the test, so it has to go
        // before anything else logs.
        Log::setSink(nullptr);
        store().clearForTests();
    }

    static SettingsStore& store() { return SettingsStore::getInstance(); }

    // Matches a part of any line gathered since logged_ was last cleared, so tests clear it right
    // before the step they want to judge.
    bool loggedSomething(const std::string& part) const {
        for (const std::string& line : logged_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Leaves "first" in the backup and "second" in the file.
    void flushTwoGenerations() {
        // An ASSERT that fails in here leaves only this helper; the calling test goes on.
        store().setFilePath(path_);
        store().setStringForKey("generation", "first");
        ASSERT_TRUE(store().flush());
        store().setStringForKey("generation", "second");
        ASSERT_TRUE(store().flush());
    }

    TempFolder folder_{"settings"};
    std::string path_;
    // Warnings and worse, in the order they came; lower levels are dropped by the sink.
    std::vector<std::string> logged_;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAFreshLoadExactly) {
    std::string awkward = "quote\" back\\ line\n tab\t nul";
    // Appended by itself because a string built from a literal ends at the first NUL, which would
    // lose the rest of the text.
    awkward.push_back('\0');
    awkward += "ü ok";
    store().setFilePath(path_);
    store().setStringForKey("text", awkward);
    store().setStringForKey("empty", "");
    store().setBoolForKey("yes", true);
    store().setBoolForKey("no", false);
    store().setIntegerForKey("min", INT_MIN);
    store().setIntegerForKey("max", INT_MAX);
    store().setFloatForKey("tenth", 0.1f);
    // The smallest subnormal and the largest finite magnitude: text with too few digits would
    // bring them back as zero or as a neighbouring float.
    store().setFloatForKey("tiny", FLT_TRUE_MIN);
    store().setFloatForKey("huge", -FLT_MAX);
    store().setIntegerForKey("replaced", 7);
    // The later set replaces the type as well as the value, and the key still counts as one of the
    // ten entries below.
    store().setStringForKey("replaced", "now text");
    ASSERT_TRUE(store().flush());

    // Empties the memory first, so the values checked below can only come from the file.
    store().clearForTests();
    store().setFilePath(path_);
    EXPECT_EQ(store().getStringForKey("text"), awkward);
    EXPECT_TRUE(store().hasKey("empty"));
    EXPECT_EQ(store().getStringForKey("empty", "default"), "");
    EXPECT_TRUE(store().getBoolForKey("yes", false));
    EXPECT_FALSE(store().getBoolForKey("no", true));
    EXPECT_EQ(store().getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store().getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store().getFloatForKey("tenth"), 0.1f);
    EXPECT_EQ(store().getFloatForKey("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store().getFloatForKey("huge"), -FLT_MAX);
    EXPECT_EQ(store().getStringForKey("replaced"), "now text");
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty vector.
    EXPECT_TRUE(logged_.empty()) << logged_.front();

    const std::vector<SettingsStore::Entry> entries = store().allEntries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front().key, "empty"); // sorted by key
    bool sawFloat = false;
    for (const auto& entry : entries) {
        if (entry.key == "tenth") {
            EXPECT_EQ(entry.type, "float");
            // The short form that reads back to the same float, not the longer 0.100000001 that
            // nine digits would give.
            EXPECT_EQ(entry.value, "0.1");
            sawFloat = true;
        }
        if (entry.key == "min") {
            EXPECT_EQ(entry.value, "-2147483648");
        }
        if (entry.key == "yes") {
            EXPECT_EQ(entry.type + "=" + entry.value, "bool=true");
        }
    }
    // Without this a missing "tenth" would skip its checks in the loop and go unnoticed.
    EXPECT_TRUE(sawFloat);
}

TEST_F(SettingsStoreTest, MissingKeysAndWrongTypesGiveTheDefault) {
    store().setFilePath(path_); // no file yet: an empty store, nothing logged
    EXPECT_TRUE(logged_.empty());
    EXPECT_EQ(store().getStringForKey("none", "d"), "d");
    EXPECT_EQ(store().getIntegerForKey("none", -5), -5);
    EXPECT_EQ(store().getFloatForKey("none", 2.5f), 2.5f);
    EXPECT_TRUE(store().getBoolForKey("none", true));

    store().setStringForKey("coins", "MTAw");
    // Asked twice on purpose: both calls give the default, but only the first may log.
    EXPECT_EQ(store().getIntegerForKey("coins", 3), 3);
    EXPECT_EQ(store().getIntegerForKey("coins", 3), 3);
    EXPECT_EQ(store().getStringForKey("coins"), "MTAw"); // the value itself is untouched
    ASSERT_EQ(logged_.size(), 1u) << "the wrong type is logged once";
    EXPECT_NE(logged_[0].find("coins"), std::string::npos);

    store().removeKey("coins");
    EXPECT_FALSE(store().hasKey("coins"));

    // Refused values leave the store as it was.
    store().setFloatForKey("speed", 1.5f);
    // JSON has no number for NaN or infinity, so such a value is refused when set and 1.5 stays.
    store().setFloatForKey("speed", NAN);
    store().setFloatForKey("speed", INFINITY);
    store().setIntegerForKey("", 1);
    EXPECT_EQ(store().getFloatForKey("speed"), 1.5f);
    EXPECT_FALSE(store().hasKey(""));
}

TEST_F(SettingsStoreTest, SetsStayInMemoryUntilFlushed) {
    store().setFilePath(path_);
    store().setIntegerForKey("level", 4);
    ASSERT_TRUE(store().flush());
    store().setIntegerForKey("level", 9);
    EXPECT_EQ(store().getIntegerForKey("level"), 9);
    store().setFilePath(path_); // reload drops what was not flushed
    EXPECT_EQ(store().getIntegerForKey("level"), 4);
}

TEST_F(SettingsStoreTest, FlushKeepsThePreviousFileAsBackup) {
    flushTwoGenerations();
    store().clearForTests();
    // Opens the backup as a store of its own, which shows that it is a complete settings file and
    // not a partial copy.
    store().setFilePath(path_ + ".bak");
    EXPECT_EQ(store().getStringForKey("generation"), "first");
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

TEST_F(SettingsStoreTest, DamagedFileFallsBackToBackupElseDefaults) {
    struct Case {
        const char* name;
        // Turns the good file's bytes into what is found on disk.
        std::string (*damage)(const std::string&);
        bool damageBackupToo;
        std::optional<std::string> expected; // nullopt: defaults
    };
    // The cases run from plain loss of bytes to text that still parses. The million open brackets
    // are there for the parser's depth: one that recursed for each bracket would run out of stack
    // instead of reporting damage.
    const Case cases[] = {
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }, false, "first"},
        {"truncated at the last brace", [](const std::string& s) { return s.substr(0, s.rfind('}')); }, false, "first"},
        {"garbage", [](const std::string&) { return std::string("\x7f" "ELF\x01\x02 not settings"); }, false,
         "first"},
        {"empty", [](const std::string&) { return std::string(); }, false, "first"},
        // Still valid JSON: only the check can tell.
        {"one value changed",
         [](const std::string& s) {
             std::string t = s;
             // Relies on the value standing in the file as plain text: if find gave npos, replace
             // would throw std::out_of_range. Both words have six letters, so the length stays the
             // same too.
             t.replace(t.find("second"), 6, "sekond");
             return t;
         },
         false, "first"},
        {"bytes appended", [](const std::string& s) { return s + " "; }, false, "first"},
        {"nested a million deep", [](const std::string&) { return std::string(1000000, '['); }, false,
         "first"},
        {"truncated, backup garbage too", [](const std::string& s) { return s.substr(0, 10); }, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().clearForTests();
        // From the second case on, path_ still holds the previous case's damaged file. With the
        // backup gone as well, nothing old can be loaded, so a "first" found later was written in
        // this round.
        std::filesystem::remove(path_ + ".bak");
        flushTwoGenerations();
        const std::string damaged = c.damage(TempFolder::read(path_));
        folder_.write("settings.json", damaged);
        if (c.damageBackupToo) folder_.write("settings.json.bak", "{\"format\":");
        // Writing the two generations may itself warn about the file left by the case before,
        // which must not count for this one.
        logged_.clear();

        store().clearForTests();
        store().setFilePath(path_);
        if (c.expected) {
            EXPECT_EQ(store().getStringForKey("generation", "default"), *c.expected);
            EXPECT_TRUE(loggedSomething("damaged"));
        } else {
            EXPECT_FALSE(store().hasKey("generation"));
            EXPECT_TRUE(loggedSomething("starting from defaults"));
        }
        // Loading wrote nothing: the damaged file is still there to look at.
        EXPECT_EQ(TempFolder::read(path_), damaged);
    }
}

TEST_F(SettingsStoreTest, AFileOver16MiBIsRefusedUnreadAndTheBackupLoads) {
    // One byte over the limit, 16777217, and 3 GiB, which is more than a signed 32-bit size can
    // hold. The off_t casts keep the products themselves from overflowing int.
    for (const off_t size : {off_t{16} * 1024 * 1024 + 1, off_t{3} * 1024 * 1024 * 1024}) {
        SCOPED_TRACE(size);
        store().clearForTests();
        std::filesystem::remove(path_ + ".bak");
        flushTwoGenerations();
        // Sparse: the size is there without the bytes.
        ASSERT_EQ(::truncate(path_.c_str(), size), 0);
        logged_.clear();
        store().clearForTests();
        store().setFilePath(path_);
        EXPECT_EQ(store().getStringForKey("generation"), "first");
        EXPECT_TRUE(loggedSomething("larger than 16 MiB"));
    }
}

TEST_F(SettingsStoreTest, AStoreThatWouldPass16MiBIsNotWritten) {
    flushTwoGenerations();
    const std::string before = TempFolder::read(path_);
    // The value alone is exactly 16 MiB, so its key, the quotes and the other entries take the
    // file past the limit.
    store().setStringForKey("huge", std::string(16 * 1024 * 1024, 'x'));
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(loggedSomething("16 MiB"));
    EXPECT_EQ(TempFolder::read(path_), before);
    // The refusal is not lasting: once the large value is gone, the same store flushes again.
    store().removeKey("huge");
    EXPECT_TRUE(store().flush());
}

TEST_F(SettingsStoreTest, FlushAfterAFallbackKeepsTheGoodBackup) {
    flushTwoGenerations();
    const std::string goodBackup = TempFolder::read(path_ + ".bak");
    folder_.write("settings.json", "garbage");
    // Loads "first" from the backup, since the file is garbage. The flush below then has to
    // replace a file that was never accepted, where the usual step of keeping the old file as
    // backup would destroy the only good copy.
    store().setFilePath(path_);
    store().setIntegerForKey("more", 1);
    ASSERT_TRUE(store().flush());

    // The damaged file must not have become the backup.
    EXPECT_EQ(TempFolder::read(path_ + ".bak"), goodBackup);
    EXPECT_EQ(TempFolder::read(path_ + ".damaged"), "garbage");
    logged_.clear();
    store().setFilePath(path_);
    EXPECT_EQ(store().getStringForKey("generation"), "first");
    // The new file holds both the value recovered from the backup and the one set after it, and
    // loads without a warning.
    EXPECT_EQ(store().getIntegerForKey("more"), 1);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, MissingFileWithABackupLoadsTheBackup) {
    flushTwoGenerations();
    std::filesystem::remove(path_);
    store().setFilePath(path_);
    EXPECT_EQ(store().getStringForKey("generation"), "first");
    // Unlike a path with neither file nor backup, which is a normal first start and logs nothing,
    // this case is reported.
    EXPECT_TRUE(loggedSomething("missing"));
}

TEST_F(SettingsStoreTest, FailedFlushReportsAndKeepsValues) {
    folder_.write("plain", "a file, not a folder");
    // The parent is a plain file, so the folder cannot be created and the flush fails whatever
    // rights the user has.
    store().setFilePath((folder_.path() / "plain" / "settings.json").string());
    store().setIntegerForKey("coins", 12);
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(logged_.empty());
    EXPECT_EQ(store().getIntegerForKey("coins"), 12);
}

TEST_F(SettingsStoreTest, OnlyARegularFileOrANewPathBecomesTheStore) {
    namespace fs = std::filesystem;
    // A plain open of a FIFO for reading blocks until a writer appears, so a load that opened it
    // before checking its type would hang here.
    const std::string fifo = folder_.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = folder_.file("folder");
    fs::create_directory(folder);
    const std::string socketPath = folder_.file("socket");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array; strictly less leaves room for the NUL that strcpy adds.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    folder_.write("target", "kept");
    const std::string link = folder_.file("link");
    fs::create_symlink(folder_.path() / "target", link);

    const struct {
        std::string path;
        const char* what;
        fs::file_type type;
    } cases[] = {
        {fifo, "is a FIFO", fs::file_type::fifo},
        {folder, "is a directory", fs::file_type::directory},
        {socketPath, "is a socket", fs::file_type::socket},
        {link, "is a symbolic link", fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logged_.clear();
        store().clearForTests();
        store().setFilePath(c.path);
        // A refused path leaves the store without a file, and values then live in memory only.
        EXPECT_EQ(store().getFilePath(), "");
        EXPECT_TRUE(loggedSomething(c.what));
        EXPECT_TRUE(loggedSomething("regular file"));
        store().setIntegerForKey("coins", 5);
        // The result does not matter here; what counts is that the object at the path is still of
        // its own type afterwards.
        store().flush();
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // target's type.
        EXPECT_EQ(fs::symlink_status(c.path).type(), c.type);
        EXPECT_FALSE(fs::exists(fs::symlink_status(c.path + ".tmp")));
    }
    EXPECT_EQ(TempFolder::read(folder_.file("target")), "kept");

    // A path that turns into something else after loading is not replaced either.
    const std::string later = folder_.file("later.json");
    store().setFilePath(later);
    EXPECT_EQ(store().getFilePath(), later);
    // The path was free when loaded, so it was accepted. A rename onto it would quietly replace
    // the FIFO, so the type has to be checked again at the flush.
    ASSERT_EQ(::mkfifo(later.c_str(), 0600), 0);
    store().setIntegerForKey("coins", 5);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(fs::symlink_status(later).type(), fs::file_type::fifo);
    ::close(listener);
}

// What one player action stores reaches the file in one write: flushes asked
// for inside a transaction wait for the outermost one to end.
TEST_F(SettingsStoreTest, ATransactionWritesItsFlushesOnceAtItsEnd) {
    namespace fs = std::filesystem;
    store().setFilePath(path_);
    {
        StoreTransaction purchase;
        store().setIntegerForKey("SKILL_NUM_3", 1);
        // Inside a transaction flush returns true although nothing has been written yet; it only
        // records that a write is wanted.
        EXPECT_TRUE(store().flush());
        {
            StoreTransaction inner;
            store().setIntegerForKey("USER_GOLD", 240);
            store().flush();
        }
        // The inner transaction has ended by now, and its end must not write: the outer one is
        // still open, and a file now would hold half a purchase.
        EXPECT_FALSE(fs::exists(path_)) << "written before the outer transaction ended";
    }
    ASSERT_TRUE(fs::exists(path_));
    store().setFilePath(path_);
    EXPECT_EQ(store().getIntegerForKey("SKILL_NUM_3"), 1);
    EXPECT_EQ(store().getIntegerForKey("USER_GOLD"), 240);

    // No flush asked for: nothing written.
    {
        // Ending a transaction does not flush by itself, so the 1 set here is lost at the reload
        // and 240 comes back.
        StoreTransaction quiet;
        store().setIntegerForKey("USER_GOLD", 1);
    }
    store().setFilePath(path_);
    EXPECT_EQ(store().getIntegerForKey("USER_GOLD"), 240);
}

TEST_F(SettingsStoreTest, AFlushWithNothingNewLeavesTheFileAsItIs) {
    struct stat before {}, after {};
    store().setFilePath(path_);
    store().setIntegerForKey("coins", 5);
    ASSERT_TRUE(store().flush());
    ASSERT_EQ(::stat(path_.c_str(), &before), 0);
    EXPECT_TRUE(store().flush());
    // Setting the value a key already has is no change, so the flush after it has nothing to
    // write.
    store().setIntegerForKey("coins", 5);
    EXPECT_TRUE(store().flush());
    ASSERT_EQ(::stat(path_.c_str(), &after), 0);
    // A write puts a new file in place of the old one, which shows as a new inode number. An equal
    // number therefore means no write, without relying on the resolution of timestamps.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced without a change";
    store().setIntegerForKey("coins", 6);
    EXPECT_TRUE(store().flush());
    ASSERT_EQ(::stat(path_.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}

// A folder or a link left where earlier versions put their temporary file
// made every save fail with "File exists".
TEST_F(SettingsStoreTest, WhateverLiesBesideTheStoreNeitherBlocksAWriteNorIsWrittenThrough) {
    namespace fs = std::filesystem;
    folder_.write("victim", "kept");
    // Each case plants something under a name that a temporary file has or could have. The last
    // one carries this process's own pid, so it cannot be cleared away as the remains of a dead
    // writer.
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(path_ + ".tmp"); }},
        {"a link", [&] { fs::create_symlink(folder_.path() / "victim", path_ + ".tmp"); }},
        {"a folder under a live writer's name",
         [&] { fs::create_directory(path_ + ".tmp." + std::to_string(::getpid()) + ".1"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().clearForTests();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path()))
            if (entry.path().filename() != "victim") fs::remove_all(entry.path());
        c.plant();
        logged_.clear();
        store().setFilePath(path_);
        // Several flushes, because an obstacle might stop only the first write or only a later
        // one.
        for (int coins = 1; coins <= 5; ++coins) {
            store().setIntegerForKey("coins", coins);
            EXPECT_TRUE(store().flush());
        }
        EXPECT_TRUE(logged_.empty()) << logged_.front();
        store().setFilePath(path_);
        EXPECT_EQ(store().getIntegerForKey("coins"), 5);
        // Had a write gone through the planted link, the text of its target would have changed.
        EXPECT_EQ(TempFolder::read(folder_.file("victim")), "kept");
    }
}

TEST_F(SettingsStoreTest, TemporariesOfKilledWritersGoAtTheFirstWriteAndNothingElseDoes) {
    namespace fs = std::filesystem;
    // Gets a pid that no longer belongs to a process: the child exits at once. The waitpid is
    // needed, as an unreaped child still holds its pid and would look alive.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    // Two forms count as leftovers: the bare suffix, and the suffix with a pid and a number where
    // that pid is dead. The names kept below each miss one condition: a living pid, a last part
    // that is not a number, or only the same beginning.
    const std::string stale[] = {path_ + ".tmp", path_ + ".tmp." + dead + ".3"};
    // pid 1 is always running; a folder is not a temporary of ours.
    const std::string kept[] = {path_ + ".tmp.1.7", path_ + ".tmp." + dead + ".x", path_ + ".tmpfile"};
    for (const std::string& file : stale) folder_.write(fs::path(file).filename().string(), "half");
    for (const std::string& file : kept) folder_.write(fs::path(file).filename().string(), "other");
    fs::create_directory(path_ + ".tmp." + dead + ".4");

    store().setFilePath(path_);
    for (const std::string& file : stale) EXPECT_TRUE(fs::exists(file)) << "loading must not write: " << file;
    store().setIntegerForKey("coins", 1);
    ASSERT_TRUE(store().flush());
    for (const std::string& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    for (const std::string& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::is_directory(path_ + ".tmp." + dead + ".4"));
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenSaysSoOnceUntilAWriteWorks) {
    folder_.write("plain", "a file, not a folder");
    const std::string blocked = (folder_.path() / "plain" / "settings.json").string();
    store().setFilePath(blocked);
    // Setting the path reports no problem yet, as a missing file is an ordinary start; the first
    // flush finds out.
    EXPECT_TRUE(store().problem().empty());
    for (int coins = 1; coins <= 4; ++coins) {
        store().setIntegerForKey("coins", coins);
        EXPECT_FALSE(store().flush());
    }
    // Four failed flushes, one line: repeated failures stay quiet until a write has worked.
    EXPECT_EQ(logged_.size(), 1u);
    EXPECT_NE(store().problem().find("plain"), std::string::npos) << store().problem();

    std::filesystem::remove(folder_.file("plain"));
    // With the plain file gone the folder can be created. No value was set since the last failure,
    // so this also shows that a failed flush leaves its changes waiting to be written.
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(store().problem().empty());
    store().setFilePath(blocked);
    EXPECT_EQ(store().getIntegerForKey("coins"), 4);
}

// A store the game may not read is not damaged: it keeps its progress for a
// start that can read it. (/proc/self/mem is a regular file whose first
// bytes give an I/O error.)
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsLeftAloneAndTheGameKeptInMemory) {
    const std::string unreadable = "/proc/self/mem";
    EXPECT_NE(SettingsStore::readProblemOf(unreadable).find("cannot be read"), std::string::npos);
    // A path with no file is not a read problem.
    EXPECT_EQ(SettingsStore::readProblemOf(path_), "");
    store().setFilePath(unreadable);
    EXPECT_EQ(store().getFilePath(), "");
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_TRUE(loggedSomething("cannot be read")) << logged_.front();
    EXPECT_TRUE(loggedSomething("left as it is")) << logged_.front();
    EXPECT_NE(store().problem().find("memory"), std::string::npos) << store().problem();
    store().setIntegerForKey("coins", 3);
    // Without a file path there is nothing to write, and that counts as success, unlike a write
    // that was tried and failed.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().getIntegerForKey("coins"), 3);
    EXPECT_EQ(logged_.size(), 1u) << "a write was tried";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("/proc/self/mem.bak")));
}

TEST_F(SettingsStoreTest, FlushCreatesMissingFolders) {
    const std::string nested = (folder_.path() / "a" / "b" / "settings.json").string();
    store().setFilePath(nested);
    store().setBoolForKey("sound", true);
    ASSERT_TRUE(store().flush());
    store().setFilePath(nested);
    EXPECT_TRUE(store().getBoolForKey("sound"));
}

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate the pointers that getenv returned.
    const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null means the variable is unset. The XDG rules ask for absolute paths, so "relative" is
    // ignored and HOME decides; with neither variable the path is empty.
    const Case cases[] = {
        {"/data", "/home/p", "/data/vorod/settings.json"},
        {nullptr, "/home/p", "/home/p/.local/share/vorod/settings.json"},
        {"relative", "/home/p", "/home/p/.local/share/vorod/settings.json"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        if (c.home) setenv("HOME", c.home, 1); else unsetenv("HOME");
        // An EXPECT and not an ASSERT, so that a failing case still reaches the lines that restore
        // the environment.
        EXPECT_EQ(SettingsStore::defaultFilePath(), c.expected);
    }
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (home) setenv("HOME", home->c_str(), 1); else unsetenv("HOME");
}

// The child counts up, flushing each value and then reporting it on the pipe,
// until it is killed. Each value also sits in a string and a long padding so
// a file mixing two flushes would show.
[[noreturn]] void countAndFlushUntilKilled(const std::string& path, int reportFd) {
    SettingsStore& store = SettingsStore::getInstance();
    store.setFilePath(path);
    // Carries on from the file the round before left, so the counter grows over all rounds.
    int counter = store.getIntegerForKey("counter", 0);
    for (int i = 0; i < 100000; ++i) {
        ++counter;
        store.setIntegerForKey("counter", counter);
        store.setStringForKey("counter_text", std::to_string(counter));
        // The letter follows from the counter: 27 % 26 is 1, so 27 pads with 'b'. Neighbouring
        // values thus never share a padding.
        store.setStringForKey("padding", std::string(32768, static_cast<char>('a' + counter % 26)));
        if (!store.flush()) _exit(3);
        // Reported only after the flush returned true, so a number in the pipe stands for a
        // finished write. Four bytes go into a pipe whole, so the reader never sees part of one.
        if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(4);
    }
    _exit(0);
}

TEST_F(SettingsStoreTest, KillDuringFlushNeverLosesTheLastCompleteFlush) {
    // Gives the same series of delays on each run, though where a kill lands still depends on the
    // machine.
    Random::seed(0x5e77);
    int flushesSeen = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        store().setFilePath(path_);
        const int before = store().getIntegerForKey("counter", 0);

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            countAndFlushUntilKilled(path_, pipeFds[1]);
        }
        // The parent has to close its copy of the write end, or the reading loop below would never
        // see the end of the pipe once the child is dead.
        close(pipeFds[1]);
        // Every other round lets a first flush complete, so that some kills
        // land between flushes even where a flush is slow.
        int lastReported = before;
        int value = 0;
        if (round % 2 == 1 && read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            lastReported = value;
            ++flushesSeen;
        }
        usleep(static_cast<useconds_t>(Random::range(0, 25000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        // Reports sent before the kill stay in the pipe after the child's death; reading to the
        // end finds the last one.
        while (read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            lastReported = value;
            ++flushesSeen;
        }
        close(pipeFds[0]);
        // A normal exit means a failed flush (3), a failed report (4) or the end of the count (0),
        // and then no kill was tested.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        logged_.clear();
        store().setFilePath(path_);
        // A kill before the first flush ever finished leaves no file: counter 0.
        const int counter = store().getIntegerForKey("counter", 0);
        // With 7 reported last, a kill during the flush of 8 leaves 7 if the file was not yet
        // replaced and 8 if it was. 9 cannot appear, as 8 would have been reported before it was
        // begun.
        EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "loaded " << counter << ", last complete flush " << lastReported;
        if (counter > 0) {
            EXPECT_EQ(store().getStringForKey("counter_text"), std::to_string(counter));
            EXPECT_EQ(store().getStringForKey("padding"), std::string(32768, static_cast<char>('a' + counter % 26)));
        }
        // Not even a fallback is allowed: the file itself must be whole after each kill.
        EXPECT_TRUE(logged_.empty()) << logged_.front();
    }
    // If no flush had ever finished, each round could pass with counter 0 and prove nothing.
    EXPECT_GT(flushesSeen, 0);
}

} // namespace
