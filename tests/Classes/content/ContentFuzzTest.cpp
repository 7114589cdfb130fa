// Truncated, mutated and random files fed to every content loader: each must
// log and go on, never crash or read outside its input (the sanitizer run
// checks the latter).
#include <functional>
#include <memory>
#include <ostream>
#include <random>

#include "ContentFixture.h"

#include "content/HCSVFile.h"
#include "content/LevelChecker.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"

namespace {

const char* kLevelSeed = R"({"ObjChance": [{"Key": "red", "P": 10}],
 "bubble": [{"key": "red", "x": 0, "y": 0, "T": 0, "I": 0, "C": 0, "F": "cloud"},
            {"key": "gem", "x": 1, "y": 3, "T": 0, "I": 0, "C": 2, "F": "N"}],
 "sub": [], "tile": [{"key": "star", "x": 0, "y": 0, "T": 0}],
 "Star": {"star1": 1, "star2": 2, "star3": 3}, "LevelType": {"Type": 0, "Number": 1, "Key": "star"},
 "BallNumber": 20})";

const char* kConfigSeed = R"({"debug": true, "initgold": 3, "levelCount": 2, "initskill": [{"skillth": 1, "num": 2}],
 "guid_param": [{"level": 1, "picarray": [{"picname": "a", "noticestr": "b", "fontsize": 3}]}],
 "shop": [{"pricestr": "a", "price": 0.5, "goldstr": "b", "goldnumber": 4, "discountstr": "c"}],
 "skillitems": [{"skillth": 0, "param": [{"beishustr": "a", "beishunumber": 1.5, "goldstr": "b", "goldnumber": 2,
   "picpath": "c", "scal": 1}]}],
 "selectedskill": {"first": 0, "fscal": 1}, "goalmaps": [{"key": "star", "name": "n", "scal": 1}],
 "scrollviewbg": [{"page": 1, "bgpath": "p"}], "scoreparam": [{"socre": 1, "atlaspng": "s"}],
 "ComboFontParam": [{"num": 2, "armname": "a"}], "ComboArmParam": [{"num": 3, "current": true}]})";

// The time values are extreme on purpose of the test: 1e30 fits no 64-bit integer, and -2.5 is
// negative.
const char* kVoiceSeed = R"({"soundUrl": [{"open": true, "name": "bgm", "path": "voice/bgm.mp3", "timepiece": 1e30},
 {"open": true, "name": "btn", "path": "voice/btn.wav", "timepiece": -2.5}]})";

// One text serves all four tables. The third line has a quoted field that reads as q,"t once
// unescaped, and the last line is numeric, so as a map point it is level 3 on page 11, which
// belongs to no page list. Line endings are mixed.
const char* kCsvSeed = "key,a,b,c,d,e,f,g,h,i,j,k,l,m\r\n"
                       "red,1,bubble_red,x.ExportJson,,0,,,0,,0,0,,s\r\n"
                       "\"q,\"\"t\",2,\"gem_%d\",,g_%d,3,,,1,,1,6,,s\n"
                       "3,4.5,7,0,11\n";

// Prefixes, byte changes, spliced structure and plain noise, all from one
// seeded generator so that a failure repeats.
std::vector<std::string> mutationsOf(const std::string& seed, unsigned salt) {
    std::mt19937 rng(1234u + salt);
    std::vector<std::string> out;
    // The step grows with the seed, which keeps this to at most 97 prefixes: a seed of 1000 bytes
    // is cut every 1 + 10 = 11 bytes, giving 91. The first prefix is empty, and the full seed is
    // not among them.
    for (std::size_t cut = 0; cut < seed.size(); cut += 1 + seed.size() / 97) out.push_back(seed.substr(0, cut));
    const std::string structure = "{}[]\",:0123456789-.eE \r\n\\\"tfn";
    for (int i = 0; i < 150; ++i) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(rng() % 6);
        // An erase can remove the whole text, and the next edit would then take a remainder by
        // zero, so the loop stops on empty text.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
            case 0: text[at] = structure[rng() % structure.size()]; break;
            case 1: text.erase(at, 1 + rng() % 8); break;
            case 2: text.insert(at, 1, static_cast<char>(rng() % 256)); break;
            // substr returns a copy, so inserting part of the text into itself is well defined.
            case 3: text.insert(at, text.substr(rng() % text.size(), rng() % 16)); break;
            }
        }
        out.push_back(text);
    }
    for (int i = 0; i < 20; ++i) {
        std::string noise(rng() % 300, '\0');
        for (char& c : noise) c = static_cast<char>(rng() % 256);
        out.push_back(noise);
    }
    // Each bracket opens another level, so a parser that recurses without a depth limit would run
    // out of stack here.
    out.push_back(std::string(200000, '['));
    out.push_back(std::string(100000, '{') + "\"a\":");
    // The zero byte is built by count because a plain literal starting with it would convert to an
    // empty string.
    out.push_back(std::string(1, '\0') + "{}");
    return out;
}

using ContentFuzzTest = ContentFixture;

} // namespace

TEST_F(ContentFuzzTest, LevelFilesNeverCrashTheLoaderOrTheChecker) {
    LevelChecker::Catalogues catalogues;
    // The catalogue holds the keys the level seed uses, so cells that survive a mutation get past
    // the key lookup and reach the later checks.
    catalogues.bubbles["red"] = BUBBLE_DATA();
    BUBBLE_DATA gem;
    gem.animationMode = "1";
    gem.animationVariantCount = 6;
    catalogues.bubbles["gem"] = gem;
    catalogues.lowerKeys = {"star"};
    catalogues.upperKeys = {"cloud"};
    const LevelChecker checker(catalogues);
    for (const std::string& text : mutationsOf(kLevelSeed, 1)) {
        write("Level/Level_1.json", text);
        LevelPapasData::getInstance()->InitLveleData(1);
        for (const LEVELDATA& cell : LevelPapasData::getInstance()->bubbleList) {
            // Whatever the text was, a cell that the loader keeps must lie inside the grid.
            EXPECT_TRUE(LevelPapasData::isCellInGrid(cell.x, cell.y));
        }
        // The checker gets the text directly, so it is tried on the same input independently of
        // the loader.
        checker.checkText("Level/Level_1.json", text);
    }
}

TEST_F(ContentFuzzTest, ConfigurationFilesNeverCrashTheLoader) {
    for (const std::string& text : mutationsOf(kConfigSeed, 2)) {
        write("UI/ui_cfg.json", text);
        UiConfig* config = UiConfig::getInstance();
        // The same instance loads every text in turn, so this also covers loading over the results
        // of an earlier file.
        config->InitUiConfig("UI/ui_cfg.json");
        for (const SKILLITEM& item : config->skillItems) EXPECT_LE(item.param.size(), 3u);
        // Several lookups ask for entries the seed lacks, such as page 3 when it lists only page
        // 1, so they take the not-found path, sometimes on empty lists.
        config->getScrollViewBg(3);
        config->getScrollMenuPic(1);
        config->getGuidPicArray(9);
        config->getScoreStyle(7);
        config->getBigScoreStyle(7);
        config->findLaveBubbleColor(2);
    }
}

TEST_F(ContentFuzzTest, SoundCataloguesNeverCrashThePlayer) {
    for (const std::string& text : mutationsOf(kVoiceSeed, 3)) {
        write("voice/voice.json", text);
        // There is no separate load call: the instance made next picks up the catalogue itself.
        // Without dropping the old one, the file just written would go unread.
        SoundControl::destroyInstance();
        SoundControl* sound = SoundControl::sharedSoundControl();
        sound->playEffect("btn");
        sound->playEffect("nothing");
        sound->playBackgroundMusic("bgm", true);
        sound->upPlayEffect();
    }
    // The audio engine is shared by the whole process, so the recorded requests are cleared before
    // the next test.
    engine::AudioEngine::getInstance().clearHistory();
}

namespace {

// What a broken catalogue leaves the player: which file each request reaches
// ("" where nothing plays). A name not found falls to the second entry, so a
// catalogue with fewer than two entries plays nothing for it.
struct BrokenCatalogue {
    const char* name;
    const char* text;
    const char* btn;
    const char* unknown;
    const char* music;
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside
// BrokenCatalogue. Failures then show the case name instead of raw bytes.
void PrintTo(const BrokenCatalogue& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter, and the Test base comes from ContentFixture, so the
// two can be combined.
class BrokenSoundCatalogueTest : public ContentFixture, public ::testing::WithParamInterface<BrokenCatalogue> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Simulated time moves only when advanced, so the gap between requests does not depend on
        // how fast the machine runs.
        engine::Director::getInstance().setClock(std::make_unique<engine::SimulatedClock>(10.0));
        engine::AudioEngine::getInstance().clearHistory();
    }
    void TearDown() override {
        engine::AudioEngine::getInstance().clearHistory();
        // A new clock keeps the seconds advanced here from reaching later tests.
        engine::Director::getInstance().setClock(std::make_unique<engine::SimulatedClock>());
        ContentFixture::TearDown();
    }

    // The path the request reached, "" when it reached none.
    static std::string requested(const std::function<void()>& play) {
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        // Without this, a request that plays nothing would report the path of the one before it.
        audio.clearHistory();
        play();
        // Past the 69 ms gap, so the next request is judged on its own.
        engine::Director::getInstance().getClock().advance(1.0);
        return audio.history().empty() ? std::string() : audio.history().back().path;
    }
};

} // namespace

TEST_P(BrokenSoundCatalogueTest, EachNameReachesTheFileTheCatalogueStillHolds) {
    const BrokenCatalogue& c = GetParam();
    write("voice/voice.json", c.text);
    SoundControl::destroyInstance();
    SoundControl* sound = SoundControl::sharedSoundControl();

    EXPECT_EQ(requested([&] { sound->playEffect("btn"); }), c.btn);
    EXPECT_EQ(requested([&] { sound->playEffect("nothing"); }), c.unknown);
    EXPECT_EQ(requested([&] { sound->playBackgroundMusic("bgm", true); }), c.music);
}

// Two cases show what counts as an entry for the fallback. In NonObjectEntriesAreSkipped the 7 and
// "x" do not count, so the second entry is btn; had 7 counted, it would be bgm. In
// MusicWithoutAPathIsSilent the bgm entry still counts as the first although its path is a number,
// so the unknown name again reaches btn, while bgm itself plays nothing. In
// ClosedOrUntypedEntriesAreNotFound the text "true" does not open an entry, so btn falls to
// eliminate.
INSTANTIATE_TEST_SUITE_P(
    ContentFuzz, BrokenSoundCatalogueTest,
    ::testing::Values(
        BrokenCatalogue{"NotJson", "voice", "", "", ""},
        BrokenCatalogue{"Truncated", R"({"soundUrl": [{"open": true, "name": "btn", "path": "voice/bt)", "", "", ""},
        BrokenCatalogue{"RootIsAList", R"([{"open": true, "name": "btn", "path": "voice/btn.wav"}])", "", "", ""},
        BrokenCatalogue{"ListIsANumber", R"({"soundUrl": 5})", "", "", ""},
        BrokenCatalogue{"OneEntryHasNoSecondToFallTo",
                        R"({"soundUrl": [{"open": true, "name": "btn", "path": "voice/btn.wav"}]})", "voice/btn.wav",
                        "", ""},
        BrokenCatalogue{"NonObjectEntriesAreSkipped",
                        R"({"soundUrl": [7, {"open": true, "name": "bgm", "path": "voice/bgm.mp3"}, "x",
                          {"open": true, "name": "btn", "path": "voice/btn.wav"}]})",
                        "voice/btn.wav", "voice/btn.wav", "voice/bgm.mp3"},
        BrokenCatalogue{"ClosedOrUntypedEntriesAreNotFound",
                        R"({"soundUrl": [{"open": true, "name": "bgm", "path": "voice/bgm.mp3"},
                          {"open": true, "name": "eliminate", "path": "voice/eliminate.wav"},
                          {"open": "true", "name": "btn", "path": "voice/btn.wav"},
                          {"open": true, "name": 3, "path": "voice/three.wav"}]})",
                        "voice/eliminate.wav", "voice/eliminate.wav", "voice/bgm.mp3"},
        BrokenCatalogue{"MusicWithoutAPathIsSilent",
                        R"({"soundUrl": [{"open": true, "name": "bgm", "path": 1},
                          {"open": true, "name": "btn", "path": "voice/btn.wav"}]})",
                        "voice/btn.wav", "voice/btn.wav", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentFuzzTest, CatalogueFilesNeverCrashTheTables) {
    for (const std::string& text : mutationsOf(kCsvSeed, 4)) {
        HCSVFile csv(",");
        csv.appendText(text);
        // Rows and columns run from one before the first to one past the last, so reads just
        // outside the table are tried on every side.
        for (int row = -1; row <= csv.getRowCount(); ++row) {
            for (int column = -1; column <= csv.getColumnCount(); ++column) csv.getData(row, column);
        }
        csv.findColsData(2, "7");

        for (const char* file :
             {NewBData::filePath, UpBubble::filePath, DownVorod::filePath, MapGuankaData::filePath}) {
            write(file, text);
        }
        // The tables load only once, so without this every text after the first would be written
        // but never parsed.
        dropDataHolders();
        NewBData::SharedBubbleDate()->initData();
        NewBData::SharedBubbleDate()->GetBubbleDateByKey("red");
        UpBubble::SharedUpDate()->initData();
        UpBubble::SharedUpDate()->GetUpDateByKey("x");
        DownVorod::SharedDownDate()->initData();
        DownVorod::SharedDownDate()->GetDownDateByKey("x");
        MapGuankaData* map = MapGuankaData::ShareLevelMapData();
        std::size_t onPages = 0;
        for (int page = 1; page <= 10; ++page) onPages += map->GetMapLevelData(page).size();
        // A row goes to one page at most and to none when its page is outside 1 to 10, so the
        // pages together cannot hold more rows than the full list. The seed's own page 11 row is
        // one that makes the sum smaller.
        EXPECT_LE(onPages, map->GetUserLevelData().size());
        map->GetUserLevelDataByID(3);
    }
}
