/*
 * Runs the FileUtils singleton against a real folder tree: path refusals, reads, search paths,
 * remembered lookups and the choice of root. SetUp builds the tree in a temporary folder, sends
 * warnings into logged_ and only then sets the root, so each test starts with the same files and a
 * freshly set root. Since a refused path and a missing one both read as empty, the tests tell them
 * apart by the logged text. FileUtils and Log outlive each test, so the fixture has to put the
 * sink back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A resource root with files, a folder, links that stay inside and links
// that lead out to a secret next to the root.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("Resources/a.txt", "alpha");
        folder_.write("Resources/hd/a.txt", "alpha hd");
        // The length is given because the first byte is zero; built from the bare literal, the
        // string would be empty.
        folder_.write("Resources/sub/b.bin", std::string("\x00\x01\xff", 3));
        folder_.write("secret.txt", "secret");
        folder_.write("outside/secret.txt", "secret");
        fs::create_symlink(root_ / "sub" / "b.bin", root_ / "inside.bin");
        // A relative link target is resolved from the folder holding the link, so this one leads
        // from Resources to secret.txt beside it.
        fs::create_symlink("../secret.txt", root_ / "escape.txt");
        fs::create_symlink(base_ / "outside", root_ / "escapeDir");

        Log::resetOnceMemory();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) logged_.push_back(text);
        });
        ASSERT_TRUE(files().setResourceRoot(root_.string()));
    }
    // The sink captures this fixture, so it has to go before logged_ is destroyed.
    void TearDown() override { Log::setSink(nullptr); }

    static FileUtils& files() { return FileUtils::getInstance(); }
    // Looks through everything logged since logged_ was last cleared, so a caller that wants the
    // answer for one request clears it first.
    bool loggedRefusal() const {
        for (const auto& line : logged_) {
            if (line.find("refused") != std::string::npos) return true;
        }
        return false;
    }

    // The order of these members matters: base_ is a reference obtained from folder_, and root_ is
    // built from base_.
    TempFolder folder_{"files"};
    const fs::path& base_ = folder_.path();
    const fs::path root_ = base_ / "Resources";
    std::vector<std::string> logged_;
};

TEST_F(FileUtilsTest, PathsLeavingTheRootAreRefused) {
    struct Case {
        std::string path;
        bool found;
        bool refused;
    };
    // Three outcomes are told apart: found, quietly not found, and refused with a warning. The
    // rule on ".." is about the path as written: "sub/../a.txt" is refused although it would end
    // at a file inside the root. An absolute path is refused even when it names such a file, while
    // a link counts by where it leads, so inside.bin is found.
    const std::vector<Case> cases = {
        {"a.txt", true, false},
        {"./a.txt", true, false},
        {"sub/b.bin", true, false},
        {"inside.bin", true, false},
        {"missing.txt", false, false},
        {"sub", false, false}, // a folder is not a file
        {"", false, true},
        {"../secret.txt", false, true},
        {"sub/../a.txt", false, true},
        {"sub/..", false, true},
        {"..", false, true},
        {(root_ / "a.txt").string(), false, true},
        {"sub\\b.bin", false, true},
        {"escape.txt", false, true},
        {"escapeDir/secret.txt", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path '" + c.path + "'");
        logged_.clear();
        const std::string full = files().fullPathForFilename(c.path);
        EXPECT_EQ(!full.empty(), c.found);
        EXPECT_EQ(files().isFileExist(c.path), c.found);
        EXPECT_EQ(loggedRefusal(), c.refused);
        if (c.found) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // added slash keeps a sibling such as "Resources2" from passing as the root.
            EXPECT_EQ(full.rfind(files().getResourceRoot() + "/", 0), 0u) << full;
        }
    }
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndReportsMissingOnes) {
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha");
    EXPECT_EQ(files().getDataFromFile("sub/b.bin"), (std::vector<unsigned char>{0x00, 0x01, 0xff}));
    EXPECT_TRUE(logged_.empty());

    EXPECT_EQ(files().getStringFromFile("nope.json"), "");
    EXPECT_TRUE(files().getDataFromFile("escape.txt").empty());
    // Stops the test here if the count is off, since the next lines index into logged_. The
    // successful reads above added nothing, so entry 0 is the missing file and entry 1 the
    // escaping link.
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_NE(logged_[0].find("missing file 'nope.json'"), std::string::npos);
    EXPECT_NE(logged_[1].find("refused"), std::string::npos);
}

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheRoot) {
    // The folder exists next to the root, so it is turned down for lying outside, not for being
    // absent.
    EXPECT_FALSE(files().addSearchPath("../outside"));
    EXPECT_TRUE(files().addSearchPath("hd/"));
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha hd");
    EXPECT_EQ(files().getDataFromFile("sub/b.bin").size(), 3u); // not in hd: the root's

    // A new root starts without search paths.
    ASSERT_TRUE(files().setResourceRoot(root_.string()));
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha");
}

// Steady play asks for the same few paths every frame: each is looked up on
// disk once, whatever the answer, until the places searched change.
TEST_F(FileUtilsTest, EachPathIsLookedUpOnDiskOnceUntilTheSearchChanges) {
    struct Case {
        std::string path;
        bool found;
    };
    const std::vector<Case> cases = {
        {"a.txt", true}, {"missing.txt", false}, {"escape.txt", false}, {"../secret.txt", false}, {"sub", false}};
    // The counter belongs to the singleton and may already hold lookups of earlier tests, so only
    // the difference is compared. Three rounds of five paths with two calls each make 30 requests,
    // which must cost 5 lookups; missing and refused paths are remembered just like found ones.
    const size_t before = files().getUncachedLookupCount();
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE("path '" + c.path + "', round " + std::to_string(round));
            EXPECT_EQ(files().isFileExist(c.path), c.found);
            EXPECT_EQ(files().getStringFromFile(c.path).empty(), !c.found);
        }
    }
    EXPECT_EQ(files().getUncachedLookupCount() - before, cases.size());

    // A search path shadows what the root answered before.
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha");
    ASSERT_TRUE(files().addSearchPath("hd"));
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha hd");

    // A file added under a running game is seen once the lookups are
    // forgotten, or the root is set again.
    EXPECT_FALSE(files().isFileExist("missing.txt"));
    // The check just before has stored the answer "not found" for this path. Without it, the read
    // below would succeed even if forgetLookups did nothing.
    folder_.write("Resources/missing.txt", "late");
    files().forgetLookups();
    EXPECT_EQ(files().getStringFromFile("missing.txt"), "late");
    // Forgetting the lookups keeps the search paths, so hd still wins; setting the root again,
    // further down, drops both.
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha hd");
    EXPECT_FALSE(files().isFileExist("sub/late.txt"));
    folder_.write("Resources/sub/late.txt", "later");
    ASSERT_TRUE(files().setResourceRoot(root_.string()));
    EXPECT_EQ(files().getStringFromFile("sub/late.txt"), "later");
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha");
}

// A plain file, a path that does not exist and an empty string are each turned down, and a failed
// call leaves the earlier root in force.
TEST_F(FileUtilsTest, RootMustBeAFolder) {
    const std::string before = files().getResourceRoot();
    EXPECT_FALSE(files().setResourceRoot((root_ / "a.txt").string()));
    EXPECT_FALSE(files().setResourceRoot((base_ / "none").string()));
    EXPECT_FALSE(files().setResourceRoot(""));
    EXPECT_EQ(files().getResourceRoot(), before);
}

TEST_F(FileUtilsTest, DefaultRootPrefersTheOneNextToTheBinary) {
    const fs::path binaryDir = base_ / "bin";
    const fs::path sourceDir = base_ / "src";
    fs::create_directories(binaryDir);
    fs::create_directories(sourceDir / "Resources");
    // The result is expected in canonical form, so the comparison holds even if the temporary
    // folder is itself reached through a link.
    const std::string sourceRoot = fs::canonical(sourceDir / "Resources").string();
    EXPECT_EQ(FileUtils::findDefaultResourceRoot(binaryDir.string(), sourceDir.string()), sourceRoot);

    // Both candidates exist from here on, so the changed answer shows the order of preference;
    // before this, the binary's folder existed but had no Resources in it.
    fs::create_directories(binaryDir / "Resources");
    EXPECT_EQ(FileUtils::findDefaultResourceRoot(binaryDir.string(), sourceDir.string()),
              fs::canonical(binaryDir / "Resources").string());

    logged_.clear();
    EXPECT_EQ(FileUtils::findDefaultResourceRoot((base_ / "x").string(), (base_ / "y").string()), "");
    EXPECT_FALSE(logged_.empty());
}

} // namespace
