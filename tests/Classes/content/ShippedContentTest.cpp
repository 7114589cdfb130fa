// The content shipped in Resources/: the level checker passes on it, and the
// tables, configuration and sound catalogue name files that exist.
#include <map>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "ContentFixture.h"

#include "content/AnimationFileList.h"
#include "content/LevelChecker.h"
#include "content/NumberedName.h"
#include "engine/animation/ArmatureDataManager.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Runs against the real resource folder of the source tree instead of files written by a test.
// SetUp loads the tables and the configuration from there, and TearDown fails the test if anything
// logged a warning on the way, including during the test body.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root must be read before the next line changes it, as TearDown puts it back.
        previousRoot_ = engine::FileUtils::getInstance().getResourceRoot();
        ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources"));
        // Shipped content loads without a single complaint.
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            // Messages below Warning are ignored; one at or above it is kept and fails the test in
            // TearDown.
            if (level >= engine::LogLevel::Warning) complaints_.push_back(text);
        });
        // Drops holders that may still carry another test's data, so the loads below read from the
        // new root. The sink is already in place, which makes complaints raised while loading
        // count too.
        dropDataHolders();
        NewBData::SharedBubbleDate()->initData();
        UpBubble::SharedUpDate()->initData();
        DownVorod::SharedDownDate()->initData();
        ASSERT_TRUE(UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json"));
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture is destroyed.
        engine::Log::setSink(nullptr);
        EXPECT_TRUE(complaints_.empty()) << joined(complaints_);
        dropDataHolders();
        // The earlier root may have been a folder that no longer exists. Passing an error code
        // keeps the directory test from throwing, and the root is restored only when the folder is
        // still there.
        std::error_code missing;
        if (std::filesystem::is_directory(previousRoot_, missing)) {
            engine::FileUtils::getInstance().setResourceRoot(previousRoot_);
        }
    }
    static bool exists(const std::string& path) { return engine::FileUtils::getInstance().isFileExist(path); }

    std::string previousRoot_;
    std::vector<std::string> complaints_;
};

} // namespace

TEST_F(ShippedContentTest, LevelsPassTheChecker) {
    const std::vector<UserLevelData>& points = MapGuankaData::ShareLevelMapData()->GetUserLevelData();
    // The catalogues are built from the tables that SetUp loaded, so the checker sees the same
    // keys as the game data.
    const LevelChecker checker(LevelChecker::fromLoadedTables());
    // Passing the number of map points lets the checker compare it with the number of level files.
    const std::vector<std::string> problems = checker.checkLevelFolder("Level", static_cast<int>(points.size()));
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_TRUE(LevelChecker::checkMapPoints(MapGuankaData::filePath, points).empty());
    EXPECT_GE(UiConfig::getInstance()->getMaxConfigLevel(LevelPapasData::fileFormat), 10);
    EXPECT_EQ(UiConfig::getInstance()->levelCount, static_cast<int>(points.size()));
}

TEST_F(ShippedContentTest, LevelsTogetherUseEveryGoalAndEverySpecialBubble) {
    std::set<int> goalTypes;
    std::set<int> kinds;
    bool covered = false;
    bool tiled = false;
    const int levels = UiConfig::getInstance()->getMaxConfigLevel(LevelPapasData::fileFormat);
    for (int n = 1; n <= levels; ++n) {
        LevelPapasData* level = LevelPapasData::getInstance();
        // The same shared object is refilled on each pass, so what a level contributes must be
        // collected before the next load.
        level->InitLveleData(n);
        goalTypes.insert(level->levelType);
        for (const LEVELDATA& cell : level->bubbleList) {
            kinds.insert(NewBData::SharedBubbleDate()->GetBubbleDateByKey(cell.key).kind);
            covered = covered || cell.F != "N";
        }
        tiled = tiled || !level->tileList.empty();
    }
    // Comparing whole sets catches a goal type that no level uses as well as a type outside 0..2.
    EXPECT_EQ(goalTypes, (std::set<int>{0, 1, 2}));
    // Ordinary, air, lightning, rock, black hole and gem.
    for (int kind : {0, 1, 2, 3, 4, 6}) {
        // Kind 5 is not in the list, so its absence from the levels is no failure.
        EXPECT_TRUE(kinds.count(kind)) << "no level uses bubble kind " << kind;
    }
    EXPECT_TRUE(covered);
    EXPECT_TRUE(tiled);
}

TEST_F(ShippedContentTest, TheEconomyHasWhatTheShopsAndDialogsRead) {
    const UiConfig& config = *UiConfig::getInstance();
    EXPECT_EQ(config.shopItems.size(), 5u);
    ASSERT_EQ(config.skillItems.size(), 6u);
    for (std::size_t i = 0; i < config.skillItems.size(); ++i) {
        EXPECT_EQ(config.skillItems[i].skillth, static_cast<int>(i));
        EXPECT_EQ(config.skillItems[i].param.size(), 3u);
    }
    for (int slot : {config.selectedSkill.first, config.selectedSkill.second, config.selectedSkill.three,
                     config.mainSkill.first, config.mainSkill.second, config.mainSkill.three}) {
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, static_cast<int>(config.skillItems.size()));
    }
    EXPECT_TRUE(config.getHaveGuid(1));
    EXPECT_FALSE(config.scrollViewBgs.empty());
    for (const auto* list : {&config.scoreParams, &config.bigScoreParams}) {
        ASSERT_FALSE(list->empty());
        for (std::size_t i = 1; i < list->size(); ++i) EXPECT_LT((*list)[i - 1].socre, (*list)[i].socre);
    }
    for (const GUIDPARAM& guide : config.guidParams) {
        // The shipped pages name catalogue texts (checked against the catalogue elsewhere).
        for (const GUIDPAGE& page : guide.picarray) EXPECT_FALSE(page.noticeid.empty()) << page.picname;
    }
}

// A special met for the first time comes with a page of its own: the first
// level whose board shows it opens a one-page tutorial about it.
TEST_F(ShippedContentTest, EachSpecialIsIntroducedByItsOwnPageOnTheFirstLevelThatShowsIt) {
    const struct {
        const char* special;
        int firstLevel;
        const char* page;
    } cases[] = {
        {"air", 3, "guid_page_air"},   {"gem", 4, "guid_page_gems"},   {"lightning", 5, "guid_page_lightning"},
        {"rock", 6, "guid_page_rock"}, {"cloud", 7, "guid_page_cloud"}, {"blackhole", 8, "guid_page_blackhole"},
    };
    const UiConfig& config = *UiConfig::getInstance();
    ASSERT_GT(config.levelCount, 8);
    std::map<std::string, int> firstShown;
    for (int level = 1; level <= config.levelCount; ++level) {
        LevelPapasData* data = LevelPapasData::getInstance();
        ASSERT_TRUE(data->loadFile(LevelPapasData::fileNameOf(level))) << level;
        for (const LEVELDATA& bubble : data->bubbleList) {
            firstShown.emplace(bubble.key, level);
            firstShown.emplace(bubble.F, level);
        }
    }
    for (const auto& c : cases) {
        ASSERT_TRUE(firstShown.count(c.special)) << c.special << " is on no level";
        EXPECT_EQ(firstShown[c.special], c.firstLevel) << c.special;
        const int level = firstShown[c.special];
        ASSERT_TRUE(config.getHaveGuid(level)) << c.special << ": level " << level << " has no tutorial";
        const GUIDPARAM pages = config.getGuidPicArray(level);
        ASSERT_EQ(pages.picarray.size(), 1u) << c.special << ": level " << level;
        EXPECT_EQ(pages.picarray[0].picname, c.page) << c.special;
    }
}

TEST_F(ShippedContentTest, EverySoundTheGamePlaysHasAFile) {
    const char* names[] = {"btn", "buy", "target", "selectprop", "shoot", "switch", "wallhit", "eliminate",
                           "noeliminate", "5combo", "bonus", "catsave", "collect", "canhit", "b_drop_green",
                           "b_drop_purple", "b_drop_yellow", "b_hit_maoqiu1", "bomb", "fire", "fire_end",
                           "item_color", "lightning", "blackhole", "gembreak", "rock", "star_lighten",
                           "starbegin", "complete", "star1", "star2", "star3", "win", "lose", "ui_open_chest", "bgm"};
    SoundControl* sound = SoundControl::sharedSoundControl();
    // At least two entries are needed because an unknown name falls back to the second one.
    ASSERT_GE(sound->getCatalogue().size(), 2u);
    for (const char* name : names) {
        bool found = false;
        for (const SOUNDPARAM& entry : sound->getCatalogue()) {
            // A closed entry does not count as a match. When several open entries share a name,
            // the file of each one is checked.
            if (entry.name != name || !entry.open) continue;
            found = true;
            EXPECT_TRUE(exists(entry.path)) << entry.path;
        }
        EXPECT_TRUE(found) << "no open catalogue entry " << name;
    }
    // A sound's name need not match its file name, so the lookup has to go through the catalogue.
    EXPECT_EQ(sound->useNameFindPath("bomb", 0).path, "voice/bubblebomb.mp3");
    EXPECT_EQ(sound->useNameFindPath("bgm", 0).path.substr(sound->useNameFindPath("bgm", 0).path.size() - 4), ".mp3");
    // The audio engine is shared by the whole test program, so its history is emptied for the
    // tests that follow.
    engine::AudioEngine::getInstance().clearHistory();
}

TEST_F(ShippedContentTest, CatalogueRowsNameTheGeneratedArmaturesAndMovements) {
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    // Every row's files load, and its armature has the movements the board plays.
    const auto expectMovements = [&](const std::string& row, const std::vector<std::string>& files,
                                     const std::vector<std::string>& names, std::vector<const char*> movements) {
        // Without this, a row with no files would pass the loop below without loading anything.
        EXPECT_FALSE(files.empty()) << row;
        for (const std::string& file : files) EXPECT_TRUE(armatures.addArmatureFileInfo(file)) << file;
        for (const std::string& name : names) {
            const auto data = armatures.getArmatureData(name);
            // Inside the lambda this ASSERT leaves only the lambda: the remaining names of this
            // row are skipped, and the test goes on with the next row.
            ASSERT_NE(data, nullptr) << row << ": no armature " << name;
            for (const char* movement : movements) {
                // A movement's full name is the armature's name followed by the suffix, such as
                // "_Static".
                EXPECT_NE(data->findMovement(name + movement), nullptr) << name << movement;
            }
        }
    };
    for (const BUBBLE_DATA& row : NewBData::SharedBubbleDate()->GetBubbleDate()) {
        std::vector<std::string> names{row.animationName};
        // In this mode the row's name is a pattern, not an armature. It is filled once for each
        // colour from 1 up to the variant count, so six variants give six armatures, and each must
        // have all four movements.
        if (row.animationMode == "1") {
            names.clear();
            for (int colour = 1; colour <= row.animationVariantCount; ++colour) {
                std::string name;
                EXPECT_TRUE(NumberedName::fill(row.animationName, colour, 1, 1, name)) << row.key;
                names.push_back(name);
            }
        }
        expectMovements(row.key, AnimationFileList::forRecord(row), names, {"_Static", "_Round", "_Moving", "_Remove"});
    }
    for (const Up_Ddata& row : UpBubble::SharedUpDate()->GetUpDate()) {
        expectMovements(row.key, AnimationFileList::forRecord(row), {row.animationName}, {"_Static", "_Remove"});
    }
    for (const Down_Ddata& row : DownVorod::SharedDownDate()->GetDownDate()) {
        expectMovements(row.key, AnimationFileList::forRecord(row), {row.animationName}, {"_Static", "_Hit"});
    }
    // Goal pictures fly and land with movements of their own armature.
    for (const GOALMAP& goal : UiConfig::getInstance()->goalMaps) {
        // Goal files are loaded here first, because the lookup by name below needs the armature to
        // be registered.
        EXPECT_TRUE(armatures.addArmatureFileInfo(goal.armpath)) << goal.armpath;
        const auto data = armatures.getArmatureData(goal.name);
        ASSERT_NE(data, nullptr) << goal.key;
        // Goal entries give their movement names in full, so nothing is added to them here.
        for (const std::string* movement : {&goal.staticMovement, &goal.flyMovement, &goal.collectMovement}) {
            EXPECT_NE(data->findMovement(*movement), nullptr) << goal.key << ": " << *movement;
        }
    }
}
