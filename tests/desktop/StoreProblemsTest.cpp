// The game and its settings store when the file cannot be read, when
// something lies in the way of a write, and when writes fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Five completed store purchases of the first coin pack (100 coins each).
const char* const kFivePurchases = R"([
    {"frame": 10, "type": "purchase", "product": "quillabet.coins1"},
    {"frame": 20, "type": "purchase", "product": "quillabet.coins1"},
    {"frame": 30, "type": "purchase", "product": "quillabet.coins1"},
    {"frame": 40, "type": "purchase", "product": "quillabet.coins1"},
    {"frame": 50, "type": "purchase", "product": "quillabet.coins1"}])";

class StoreProblems : public ::testing::Test {
protected:
    // Plays the store headless for 60 frames, enough for the last scripted purchase at frame 50,
    // and hands back the dump. The checks are EXPECTs because gtest's ASSERT macros need a
    // function that returns void, so after a failed run the caller still goes on with whatever
    // dump there is.
    rapidjson::Document dumpOf(const std::string& store, const std::string& script = "") {
        std::vector<std::string> options{"--save", store, "--screen", "map", "--frames", "60"};
        if (!script.empty()) options.insert(options.end(), {"--script", folder.write("script.json", script)});
        HostRun::Result run = host.headless(options);
        EXPECT_EQ(run.outcome.exitStatus, 0) << run.err();
        // Each call overwrites this, so a test has to look at it before it calls dumpOf again.
        lastErr = run.err();
        EXPECT_TRUE(run.dump.IsObject());
        // The dump is a member of run, which a return would not move by itself, and a rapidjson
        // document cannot be copied.
        return std::move(run.dump);
    }

    // Declared before host, which is built from it; members are destroyed in reverse order, so the
    // folder also outlives the host.
    TempFolder folder{"store-problems"};
    HostRun host{folder};
    std::string lastErr;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UnreadableStore : public StoreProblems, public ::testing::WithParamInterface<const char*> {};

// The file is there but the game may not read it (EACCES) or the disk fails
// (EIO): it is not damaged, so its progress is neither replaced nor lost.
TEST_P(UnreadableStore, IsLeftAsItIsWhileTheGamePlaysInMemory) {
    const std::string store = folder.file("settings.json");
    ASSERT_EQ(host.headless({"--save", store, "--frames", "5"}).outcome.exitStatus, 0);
    {
        // The store is one shared instance in the test's own process. The flush comes before
        // clearForTests so that the value is in the file first.
        engine::SettingsStore& settings = engine::SettingsStore::getInstance();
        settings.setFilePath(store);
        settings.setStringForKey("USER_GOLD", "Nzc3");  // 777
        ASSERT_TRUE(settings.flush());
        settings.clearForTests();
    }
    // Taken after the coins are written, and compared byte for byte below: even a rewrite with the
    // same content in another layout would fail.
    const std::string bytes = TempFolder::read(store);
    // These changes go only to the runs that are given them; the last dumpOf has none and so reads
    // the file normally.
    ChildProcess::EnvChanges faulty = HostRun::preloading(VOROD_STORE_FAULTS);
    faulty.push_back({"VOROD_FAULT_STORE", store});
    faulty.push_back({"VOROD_FAULT_READ_ERRNO", GetParam()});

    const HostRun::Result run = host.headless(
        {"--save", store, "--screen", "map", "--frames", "60", "--script", folder.write("buy.json", kFivePurchases)},
        faulty);
    const ChildProcess::Outcome& played = run.outcome;
    ASSERT_EQ(played.exitStatus, 0) << played.err;
    // One report for the whole run, although five purchases follow the failed read.
    EXPECT_EQ(countOf(played.err, "cannot be read"), 1u) << played.err;
    EXPECT_EQ(countOf(played.err, "damaged"), 0u) << played.err;
    const rapidjson::Document& dump = run.dump;
    ASSERT_TRUE(dump.IsObject());
    ASSERT_TRUE(dump["progress"]["saveProblem"].IsString());
    EXPECT_NE(std::string(dump["progress"]["saveProblem"].GetString()).find("cannot be read"), std::string::npos);
    EXPECT_EQ(TempFolder::read(store), bytes);

    // A reset would replace the progress, so it has to refuse with status 1 and leave the same
    // bytes behind.
    const ChildProcess::Outcome reset =
        host.headless({"--save", store, "--reset-progress", "--frames", "2"}, faulty).outcome;
    EXPECT_EQ(reset.exitStatus, 1) << reset.out << reset.err;
    EXPECT_NE(reset.err.find("cannot be read"), std::string::npos) << reset.err;
    EXPECT_NE(reset.err.find("left as it is"), std::string::npos) << reset.err;
    EXPECT_EQ(TempFolder::read(store), bytes);

    // Readable again, the progress is all there.
    EXPECT_EQ(dumpOf(store)["progress"]["coins"].GetInt(), 777);
}

// The last argument names each case after its error, as in
// Errors/UnreadableStore.IsLeftAsItIsWhileTheGamePlaysInMemory/EIO.
INSTANTIATE_TEST_SUITE_P(Errors, UnreadableStore, ::testing::Values("EACCES", "EIO"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Earlier versions wrote every save through "<file>.tmp"; a folder or a
// link left there made every save fail while the game went on.
TEST_F(StoreProblems, WhatLiesAtTheOldTemporaryNameCostsNoPurchase) {
    const std::string store = folder.file("settings.json");
    folder.write("victim", "kept");
    for (const bool asLink : {false, true}) {
        SCOPED_TRACE(asLink ? "a link" : "a folder");
        // The second pass finds the first one's folder here, which remove_all deletes with its
        // contents. A link would be removed itself, not its target, and a missing path is no
        // error.
        fs::remove_all(folder.file("settings.json.tmp"));
        // Both passes use the same store path. With the folder pass's 800 coins still there, the
        // link pass would end at 1300.
        for (const char* file : {"settings.json", "settings.json.bak"}) fs::remove(folder.file(file));
        if (asLink) {
            fs::create_symlink(folder.file("victim"), store + ".tmp");
        } else {
            fs::create_directory(store + ".tmp");
        }
        EXPECT_EQ(dumpOf(store, kFivePurchases)["progress"]["coins"].GetInt(), 300 + 5 * 100);
        EXPECT_EQ(lastErr.find("File exists"), std::string::npos) << lastErr;
        // After a restart.
        EXPECT_EQ(dumpOf(store)["progress"]["coins"].GetInt(), 800);
        // A save written through the link would have replaced this text.
        EXPECT_EQ(TempFolder::read(folder.file("victim")), "kept");
    }
}

// A plain file stands where the path needs a folder, so the store cannot be created whatever the
// user's rights. The purchases still count in memory: 300 + 5 * 100 = 800.
TEST_F(StoreProblems, AStoreThatCannotBeWrittenSaysSoOnceInTheLogAndTheDump) {
    folder.write("plain", "a file where the store's folder should be");
    const std::string store = folder.file("plain/settings.json");
    const rapidjson::Document dump = dumpOf(store, kFivePurchases);
    EXPECT_EQ(dump["progress"]["coins"].GetInt(), 800);
    EXPECT_EQ(countOf(lastErr, "SettingsStore:"), 1u) << lastErr;
    ASSERT_TRUE(dump["progress"]["saveProblem"].IsString());
    EXPECT_NE(std::string(dump["progress"]["saveProblem"].GetString()).find("plain"), std::string::npos);

    // With the file gone the same path can be written, and the dump must then carry a null
    // saveProblem.
    fs::remove(folder.file("plain"));
    EXPECT_TRUE(dumpOf(store, kFivePurchases)["progress"]["saveProblem"].IsNull());
}

} // namespace
