/*
 * Checks how the manager registers armature files, answers questions about them and loads their
 * pictures. Tests write a small file, register it by path and then ask by armature name or by file
 * path. The manager is a singleton that remembers which paths it has tried, so a second
 * registration gives the first answer without reading or reporting again. A file counts as a
 * whole: one fault keeps even its good armatures out. Armature nodes hold their own definition and
 * outlive changes in the manager.
 */
#include "ArmatureFixture.h"

namespace armaturetest {
namespace {

using ArmatureDataManagerTest = ArmatureFixture;

TEST_F(ArmatureDataManagerTest, RegisteringAFileTwiceReadsItOnce) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    loadClock();
    // Kept to compare later: the second lookup must return this same object, not an equal one read
    // again.
    const auto data = manager.getArmatureData("clock");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(manager.hasArmature("clock"));
    // "once" is a movement of the clock, and movement names must not answer as armature names.
    EXPECT_FALSE(manager.hasArmature("once"));
    EXPECT_NE(data->findMovement("once"), nullptr);

    // A second registration must not read the file again, even if it changed.
    writeFile("tx_effect/clock/clock.ExportJson", R"({"armatures": [ { "name": "other" } ]})");
    EXPECT_TRUE(manager.addArmatureFileInfo("tx_effect/clock/clock.ExportJson"));
    EXPECT_FALSE(manager.hasArmature("other"));
    EXPECT_EQ(manager.getArmatureData("clock"), data);
    EXPECT_TRUE(logLines_.empty());
}

// The cache keeps what earlier calls loaded, so the steps go from nothing to one movement to the
// whole armature. With the full load first, the checks that a picture is absent could not hold.
// Unknown names load nothing and log nothing.
TEST_F(ArmatureDataManagerTest, LoadingTexturesReadsAMovementsPicturesOrEveryPictureOfTheArmature) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    TextureCache& textures = TextureCache::getInstance();
    loadHero();
    manager.loadTextures("nobody");
    manager.loadTextures("hero", "no such movement");
    EXPECT_EQ(textures.textureForKey("hero/body.png"), nullptr);
    EXPECT_EQ(textures.textureForKey("hero/arm.png"), nullptr);

    // "swap" shows the body's picture and then its empty display; the arm has no keyframes there.
    manager.loadTextures("hero", "swap");
    EXPECT_NE(textures.textureForKey("hero/body.png"), nullptr);
    EXPECT_EQ(textures.textureForKey("hero/arm.png"), nullptr);
    manager.loadTextures("hero");
    EXPECT_NE(textures.textureForKey("hero/arm.png"), nullptr);
    EXPECT_TRUE(logLines_.empty());
}

// Pictures come in the order they are first met, empty displays are skipped, and
// "pair/shared.png", used by both armatures, is listed once for the file but still belongs to
// "right" when that is asked alone.
TEST_F(ArmatureDataManagerTest, AFilesPicturesAreEveryPictureOfEachOfItsArmaturesOnce) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    load("tx_effect/pair/pair.ExportJson", R"({"armatures": [
        { "name": "left", "bones": [ { "name": "a", "displays": [ { "type": "image", "path": "pair/a.png" },
                                                                  { "type": "image", "path": "pair/shared.png" } ] } ] },
        { "name": "right", "bones": [ { "name": "b", "displays": [ { "type": "image", "path": "pair/shared.png" },
                                                                   { "type": "empty" },
                                                                   { "type": "image", "path": "pair/b.png" } ] } ] }
    ]})");
    const std::vector<std::string> both = {"pair/a.png", "pair/shared.png", "pair/b.png"};
    EXPECT_EQ(manager.picturePathsOfFile("tx_effect/pair/pair.ExportJson"), both);
    EXPECT_EQ(manager.picturePaths("right"), (std::vector<std::string>{"pair/shared.png", "pair/b.png"}));

    // A later file's armature of the same name takes the name, not the first file's pictures.
    load("tx_effect/other/other.ExportJson", R"({"armatures": [ { "name": "right" } ]})");
    EXPECT_EQ(manager.picturePathsOfFile("tx_effect/pair/pair.ExportJson"), both);
    // The name now leads to the later armature, which has no bones and so no pictures. A path that
    // was not registered gives an empty list as well.
    EXPECT_TRUE(manager.picturePaths("right").empty());
    EXPECT_TRUE(manager.picturePathsOfFile("tx_effect/none/none.ExportJson").empty());
}

// One faulty file and the words its error must contain. Some entries sit just past a limit:
// displayIndex 1 with a single display, since indices start at 0, or two keyframes both at frame
// 5, since frames must strictly rise. The second of those is reported as keyframe 1, counted from
// 0. The value 3.5e38 fits a double but lies just above the largest float, about 3.4e38.
struct BrokenFile {
    const char* fault;
    const char* text;
    const char* reported; // part of the error line
};

// Each file also holds a good armature, which must not be registered.
const BrokenFile kBrokenFiles[] = {
    {"not JSON", R"({"armatures": [ { "name": "good" } )", "not JSON"},
    {"armatures not a list", R"({"armatures": { "name": "good" }})", "'armatures'"},
    {"other format", R"({"format": "plist", "armatures": [ { "name": "good" } ]})", "format"},
    {"parent listed later",
     R"({"armatures": [ { "name": "good", "bones": [ { "name": "a", "parent": "b" }, { "name": "b" } ] } ]})",
     "parent 'b'"},
    {"opacity out of range", R"({"armatures": [ { "name": "good", "bones": [ { "name": "a", "opacity": 300 } ] } ]})",
     "'opacity'"},
    {"display index past the displays",
     R"({"armatures": [ { "name": "good", "bones": [ { "name": "a", "displayIndex": 1,
         "displays": [ { "type": "empty" } ] } ] } ]})",
     "'displayIndex'"},
    {"number given as text", R"({"armatures": [ { "name": "good", "bones": [ { "name": "a", "x": "3" } ] } ]})",
     "'x'"},
    // Past the float range a number would turn into an infinity.
    {"rotation beyond a float", R"({"armatures": [ { "name": "good", "bones": [ { "name": "a", "rotation": 1e308 } ] } ]})",
     "'rotation'"},
    {"anchor beyond a float",
     R"({"armatures": [ { "name": "good", "bones": [ { "name": "a",
         "displays": [ { "type": "image", "path": "p.png", "anchor": [3.5e38, 0] } ] } ] } ]})",
     "'anchor'"},
    {"movement of an armature not in the file",
     R"({"armatures": [ { "name": "good" } ], "movements": [ { "armature": "bad", "name": "m" } ]})",
     "armature 'bad'"},
    {"keyframes out of order",
     R"({"armatures": [ { "name": "good", "bones": [ { "name": "a" } ] } ],
         "movements": [ { "armature": "good", "name": "m", "frames": 10,
                          "bones": { "a": [ { "frame": 5 }, { "frame": 5 } ] } } ]})",
     "keyframe 1"},
    {"event on a missing bone",
     R"({"armatures": [ { "name": "good", "bones": [ { "name": "a" } ] } ],
         "movements": [ { "armature": "good", "name": "m", "events": [ { "frame": 1, "bone": "z", "name": "e" } ] } ]})",
     "bone 'z'"},
};

TEST_F(ArmatureDataManagerTest, BrokenFileRegistersNothingAndIsReportedOnce) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    int index = 0;
    for (const BrokenFile& broken : kBrokenFiles) {
        SCOPED_TRACE(broken.fault);
        // Each fault gets a path of its own, because the manager remembers a path that failed and
        // would not report it a second time.
        const std::string path = "tx_effect/broken" + std::to_string(index++) + ".ExportJson";
        writeFile(path, broken.text);
        logLines_.clear();
        EXPECT_FALSE(manager.addArmatureFileInfo(path));
        // The repeat must fail too, without adding a line; the count of one below covers both
        // calls.
        EXPECT_FALSE(manager.addArmatureFileInfo(path));
        EXPECT_FALSE(manager.hasArmature("good"));
        // Stops the test on a wrong count, since the checks after it index the first line.
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find(path), std::string::npos) << logLines_[0];
        EXPECT_NE(logLines_[0].find(broken.reported), std::string::npos) << logLines_[0];
    }
}

TEST_F(ArmatureDataManagerTest, MissingFileIsReportedAndRegistersNothing) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    EXPECT_FALSE(manager.addArmatureFileInfo("tx_effect/none/none.ExportJson"));
    EXPECT_FALSE(manager.addArmatureFileInfo("tx_effect/none/none.ExportJson"));
    // How many lines a missing file logs is left open. What is fixed is that a further attempt
    // adds none, which the count taken next checks.
    EXPECT_GE(logged("tx_effect/none/none.ExportJson"), 1);
    const int lines = static_cast<int>(logLines_.size());
    EXPECT_FALSE(manager.addArmatureFileInfo("tx_effect/none/none.ExportJson"));
    EXPECT_EQ(static_cast<int>(logLines_.size()), lines);
}

// The new "clock" has bones "a" and "b" and no movements, so the old node must go on using the
// definition it was created with.
TEST_F(ArmatureDataManagerTest, LaterFileReplacesAnArmatureButLiveNodesKeepTheirs) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    loadClock();
    Armature* old = addArmature("clock");
    load("tx_effect/clock2.ExportJson", R"({"armatures": [ { "name": "clock", "bones": [ { "name": "a" }, { "name": "b" } ] } ]})");
    EXPECT_EQ(manager.getArmatureData("clock")->bones.size(), 2u);
    EXPECT_NE(old->getBone("hand"), nullptr);
    // Drops the manager's own hold on the definitions, so what the node plays next can come only
    // from the one it keeps itself.
    manager.removeAll();
    EXPECT_FALSE(manager.hasArmature("clock"));
    // The node still holds its definition.
    play(old, "once");
    step(60);
    // The update number matters: a movement the node could not find would also send Complete, but
    // on update 1. Ending on 60 proves the old 30-frame movement was played.
    EXPECT_EQ(events_.back(), "60:Complete:once");
}

} // namespace
} // namespace armaturetest
