/*
 * Runs FileUtils with a zip archive as its root, expecting the answers a folder would give, and
 * opens one archive straight from memory. SetUp writes the archive to a temporary folder, collects
 * warnings in logged_ and sets the archive as the root; the tests then go through the FileUtils
 * singleton. TearDown has to clear that root, because the singleton outlives the temporary file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/ZipArchiveSource.h"
#include "support/TempFolder.h"
#include "support/ZipWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// FileUtils over an archive: the same files, refusals and search paths as
// over a folder, plus entries only an archive can hold (names that climb out,
// links, damaged bytes).
class ZipArchiveSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        archive_ = folder_.file("game.zip");
        // Besides ordinary files this holds names that no valid request can spell: one climbing
        // out, one absolute and one with a backslash. They are here so that asking for exactly
        // those names can be shown to fail although the entries exist.
        ASSERT_TRUE(ZipWriter::write(archive_, {
                                                   {"a.txt", "alpha"},
                                                   {"hd/a.txt", "alpha hd"},
                                                   {"sub/b.bin", std::string("\x00\x01\xff", 3), false, true},
                                                   {"sub/deep/c.txt", "gamma"},
                                                   {"folder/", ""},
                                                   {"../secret.txt", "secret"},
                                                   {"/etc/abs.txt", "absolute"},
                                                   {"win\\name.txt", "backslash"},
                                                   {"link.txt", "a.txt", true},
                                               }));
        Log::resetOnceMemory();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) logged_.push_back(text);
        });
        ASSERT_TRUE(files().setResourceRoot(archive_));
    }
    void TearDown() override {
        Log::setSink(nullptr);
        // The archive lies in folder_, which goes away with the fixture, so the root must not stay
        // set for later tests.
        files().clearResourceRoot();
    }

    static FileUtils& files() { return FileUtils::getInstance(); }
    bool logged(const std::string& part) const {
        for (const auto& line : logged_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder_{"zip"};
    std::string archive_;
    std::vector<std::string> logged_;
};

TEST_F(ZipArchiveSourceTest, FindsAndReadsEntriesAsAFolderWould) {
    EXPECT_TRUE(files().isArchiveRoot());
    EXPECT_EQ(files().getResourceRoot(), fs::canonical(archive_).string());
    struct Case {
        std::string path;
        std::string bytes; // empty: not found
        bool refused;
    };
    // The expected bytes also say whether the path exists, which works because no file expected to
    // be found is empty. The link entry is not followed to a.txt: it counts as missing, without a
    // refusal.
    const std::vector<Case> cases = {
        {"a.txt", "alpha", false},
        {"./a.txt", "alpha", false},
        {"sub//b.bin", std::string("\x00\x01\xff", 3), false},
        {"sub/deep/c.txt", "gamma", false},
        {"missing.txt", "", false},
        {"sub", "", false},    // a folder is not a file
        {"folder", "", false}, // nor is a folder's own entry
        {"link.txt", "", false},
        {"../secret.txt", "", true},
        {"sub/../a.txt", "", true},
        {"/etc/abs.txt", "", true},
        {"win\\name.txt", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path '" + c.path + "'");
        logged_.clear();
        EXPECT_EQ(files().isFileExist(c.path), !c.bytes.empty());
        EXPECT_EQ(files().getStringFromFile(c.path), c.bytes);
        EXPECT_EQ(logged("refused"), c.refused);
    }
    // The entries no request could reach were left out when the archive opened.
    EXPECT_EQ(files().listFolder(""), (std::vector<std::string>{"a.txt"}));
    // Only files directly in the folder are listed, by their bare names, so deep/c.txt does not
    // appear.
    EXPECT_EQ(files().listFolder("sub"), (std::vector<std::string>{"b.bin"}));
    EXPECT_TRUE(files().listFolder("nowhere").empty());
}

TEST_F(ZipArchiveSourceTest, SearchPathsAndFullNamesWorkInsideTheArchive) {
    ASSERT_TRUE(files().addSearchPath("hd"));
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha hd");
    // There is no b.bin under hd, so the search goes on to the top of the archive. The full name
    // is the archive's path followed by the entry's name; no such file exists on disk, but
    // getDataFromFullPath accepts it.
    const std::string full = files().fullPathForFilename("sub/b.bin");
    EXPECT_EQ(full, files().getResourceRoot() + "/sub/b.bin");
    EXPECT_EQ(files().getDataFromFullPath(full), (std::vector<unsigned char>{0x00, 0x01, 0xff}));
    EXPECT_TRUE(files().getDataFromFullPath(files().getResourceRoot() + "/nope").empty());
    // The archive's own path is a real file but names no entry, so nothing is read.
    EXPECT_TRUE(files().getDataFromFullPath(folder_.file("game.zip")).empty());
}

TEST_F(ZipArchiveSourceTest, ADamagedEntryReadsAsNothing) {
    // The entries are stored, so their bytes stand in the file as written.
    std::string bytes = TempFolder::read(archive_);
    const size_t at = bytes.find("gamma");
    ASSERT_NE(at, std::string::npos);
    // One byte is swapped for another, so sizes and offsets in the archive still hold and only the
    // content no longer matches the entry's checksum.
    bytes[at] = 'G';
    folder_.write("game.zip", bytes);
    // Opening still succeeds: the damage shows only when that entry is read, and the other entries
    // stay readable.
    ASSERT_TRUE(files().setResourceRoot(archive_));
    EXPECT_EQ(files().getStringFromFile("sub/deep/c.txt"), "");
    EXPECT_TRUE(logged("cannot read 'sub/deep/c.txt'"));
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha");
}

TEST_F(ZipArchiveSourceTest, WhatIsNoArchiveIsRefusedAndTheOldRootKept) {
    const std::string before = files().getResourceRoot();
    const std::string garbage = folder_.write("garbage.zip", "PK\x03\x04 not really");
    const std::string empty = folder_.write("empty.zip", "");
    // A zip archive keeps its directory at the end, so the first 100 bytes alone cannot be opened.
    const std::string cut = folder_.write("cut.zip", TempFolder::read(archive_).substr(0, 100));
    for (const std::string& path : {garbage, empty, cut, folder_.file("none.zip")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files().setResourceRoot(path));
        EXPECT_EQ(files().getResourceRoot(), before);
    }
    // Comparing the root's name is not enough; this shows that the old archive can still be read
    // after four failed attempts.
    EXPECT_EQ(files().getStringFromFile("a.txt"), "alpha");
}

// Works without the fixture: the source is used directly, with no FileUtils root, and a failure is
// reported through the error string.
TEST(ZipArchiveSourceBuffer, OpensAnArchiveHeldInMemory) {
    TempFolder folder{"zipbuffer"};
    const std::string path = folder.file("m.zip");
    ASSERT_TRUE(ZipWriter::write(path, {{"Level/Level_1.json", "{}", false, true}, {"Level/Level_2.json", "[]"}}));
    // Declared before source, so the buffer outlives the archive opened over it.
    const std::string bytes = TempFolder::read(path);
    std::string error;
    auto source = ZipArchiveSource::openBuffer(bytes.data(), bytes.size(), "memory", error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->entryCount(), 2u);
    EXPECT_EQ(source->listFolder("Level"), (std::vector<std::string>{"Level_1.json", "Level_2.json"}));
    std::string text;
    EXPECT_TRUE(source->readFile("Level/Level_2.json", text));
    EXPECT_EQ(text, "[]");
    // Two bytes are too short for even the end record of an empty archive, which takes 22.
    EXPECT_FALSE(ZipArchiveSource::openBuffer("PK", 2, "memory", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
