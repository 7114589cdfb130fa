#include "ContentFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Good entries are mixed with wrong ones on purpose: a number for debug, a bare string inside
// initskill, text where bigscoreparam should be a list. The expectations rely on list order as
// well as on values: in guid_param level 4 stands before level 1, so a fallback to the first entry
// can be told from one to the lowest level.
const char* kConfig = R"({
  "debug": 1,
  "initgold": 300,
  "levelCount": 12,
  "initskill": [{"skillth": 3, "num": 2}, "junk", {"skillth": 4}],
  "guid_param": [
    {"level": 4, "picarray": [{"picname": "g4.png", "noticestr": "four", "fontsize": 30}]},
    {"level": 1, "picarray": [{"picname": "g1a.png", "noticestr": "a", "fontsize": 20},
                              {"picname": "g1b.png", "fontsize": 22}]}
  ],
  "shop": [{"pricestr": "$0.99", "price": 0.99, "goldstr": "100", "goldnumber": 100, "discountstr": ""}],
  "skillitems": [
    {"skillth": 0, "param": [
      {"beishustr": "x1", "beishunumber": 2.7, "goldstr": "60", "goldnumber": 60, "picpath": "a.png", "scal": 1.5},
      {"beishustr": "x2", "beishunumber": 2, "goldstr": "1", "goldnumber": 1, "picpath": "b.png", "scal": 1},
      {"beishustr": "x3", "beishunumber": 3, "goldstr": "2", "goldnumber": 2, "picpath": "c.png", "scal": 1},
      {"beishustr": "x4", "beishunumber": 4, "goldstr": "3", "goldnumber": 3, "picpath": "d.png", "scal": 1}
    ]}
  ],
  "selectedskill": {"first": 0, "fscal": 0.9, "second": 1, "sscal": 0.8, "three": 2, "tscal": 0.7},
  "mainskill": {"first": 3, "fscal": 0.5, "second": 4, "sscal": 0.5, "three": 5, "tscal": 0.5},
  "goalmaps": [{"key": "star", "name": "tx_star", "picpath": "goal.png", "scal": 1, "armscal": 0.6, "delay": 0,
                "static": "tx_star_Static", "fly": "tx_star_Static", "collect": "tx_star_Hit",
                "remove": "tx_star_Hit", "armpath": "tx_effect/tx_star/tx_star.ExportJson"}],
  "mainadd5": {"goldnumber": 90, "addbubblenum": 5},
  "scrollviewbg": [{"page": 1, "bgpath": "p1.jpg"}, {"page": 2, "bgpath": "p2.jpg"}],
  "scrollmenupic": [{"starnumber": 0, "picpath": "s0.png"}, {"starnumber": 3, "picpath": "s3.png"}],
  "scoreparam": [
    {"socre": 10, "setcolor": true, "colorr": 1, "colorg": 2, "colorb": 3, "displaytime": 0.8, "ydistance": 60,
     "scalx": 0.6, "scaly": 0.7, "atlaspng": "small.png", "width": 24, "height": 34},
    {"socre": 50, "setcolor": "true", "atlaspng": "mid.png"},
    {"socre": 100, "atlaspng": "big.png"}
  ],
  "bigscoreparam": "not a list",
  "lavebubblecolor": [{"num": 4, "colorr": 255}, {"num": 8, "colorg": 170}],
  "selected_notice": [{"leveltype": 0, "fontsize": 28, "noticestr": "tiles"}],
  "mainlvparam": {"fontsize": 30, "colorr": 255, "colorg": 250, "colorb": 240, "fonttype": "font.ttf"},
  "ComboFont": [{"th": 1, "width": 40, "heigh": 56, "picpath": "combo.png"}],
  "ComboArmParam": [{"num": 3, "current": true, "armname": "fx", "displayname": "fx_Play", "persetx": 0.5,
                     "persety": 0.25}]
})";

class UiConfigTest : public ContentFixture {
protected:
    // Asks for the instance on every call, so a test doesn't carry a reference across
    // destroyInstance.
    UiConfig& config() { return *UiConfig::getInstance(); }
};

} // namespace

TEST_F(UiConfigTest, ReadsValuesWithTheirTypes) {
    write("UI/ui_cfg.json", kConfig);
    ASSERT_TRUE(config().InitUiConfig("UI/ui_cfg.json"));
    EXPECT_FALSE(config().debug); // only the literal true switches it on
    EXPECT_EQ(config().initGold, 300);
    EXPECT_EQ(config().levelCount, 12);
    // The list has three elements, but "junk" is no object and is skipped. {"skillth": 4}
    // therefore moves from index 2 to index 1, and its absent num reads as 0.
    ASSERT_EQ(config().initSkills.size(), 2u);
    EXPECT_EQ(config().initSkills[1].skillth, 4);
    EXPECT_EQ(config().initSkills[1].num, 0);
    ASSERT_EQ(config().shopItems.size(), 1u);
    EXPECT_FLOAT_EQ(config().shopItems[0].price, 0.99f);
    EXPECT_EQ(config().shopItems[0].goldnumber, 100);

    ASSERT_EQ(config().skillItems.size(), 1u);
    const SKILLITEM& skill = config().skillItems[0];
    ASSERT_EQ(skill.param.size(), 3u); // the fourth option is dropped
    // The file says 2.7; the fraction is cut off, where rounding would give 3.
    EXPECT_EQ(skill.param[0].beishunumber, 2);
    EXPECT_FLOAT_EQ(skill.param[0].scal, 1.5f);
    EXPECT_EQ(skill.param[2].picpath, "c.png");

    EXPECT_EQ(config().selectedSkill.second, 1);
    EXPECT_FLOAT_EQ(config().selectedSkill.tscal, 0.7f);
    EXPECT_EQ(config().mainSkill.three, 5);
    EXPECT_EQ(config().mainAdd5.addbubblenum, 5);
    EXPECT_EQ(config().mainLvParam.fonttype, "font.ttf");
    EXPECT_EQ(config().mainLvParam.colorb, 240);
    ASSERT_EQ(config().comboFonts.size(), 1u);
    EXPECT_EQ(config().comboFonts[0].heigh, 56);
    ASSERT_EQ(config().comboArmParams.size(), 1u);
    EXPECT_TRUE(config().comboArmParams[0].current);
    EXPECT_FLOAT_EQ(config().comboArmParams[0].persety, 0.25f);

    // The match is on the "key" value "star", not on the name "tx_star". An unknown key gives
    // null, so the pointer is asserted before it is read.
    const GOALMAP* goal = config().findGoalMap("star");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->collectMovement, "tx_star_Hit");
    EXPECT_EQ(goal->armpath, "tx_effect/tx_star/tx_star.ExportJson");
    EXPECT_EQ(config().findGoalMap("cat"), nullptr);

    // A missing text reads empty and the entry stays.
    const GUIDPARAM guide = config().getGuidPicArray(1);
    ASSERT_EQ(guide.picarray.size(), 2u);
    EXPECT_EQ(guide.picarray[1].noticestr, "");
    EXPECT_EQ(guide.picarray[1].fontsize, 22);

    // Text in place of a list reads as an empty list and does not make InitUiConfig fail.
    EXPECT_TRUE(config().bigScoreParams.empty());
    EXPECT_TRUE(config().encourages.empty());
    EXPECT_TRUE(config().comboArms.empty());
}

TEST_F(UiConfigTest, LookupsFallBackAsTheScreensExpect) {
    write("UI/ui_cfg.json", kConfig);
    ASSERT_TRUE(config().InitUiConfig("UI/ui_cfg.json"));
    // The two picture lookups fall back to different ends of their lists. Page 7 has no entry and
    // gets the last one, p2.jpg; star number 2 lies between the entries 0 and 3 and gets the
    // first, s0.png.
    EXPECT_EQ(config().getScrollViewBg(2), "p2.jpg");
    EXPECT_EQ(config().getScrollViewBg(7), "p2.jpg");
    EXPECT_EQ(config().getScrollMenuPic(3), "s3.png");
    EXPECT_EQ(config().getScrollMenuPic(2), "s0.png");
    // getHaveGuid needs an exact level, while getGuidPicArray answers level 2 with the entry for
    // level 4. A caller that wants only a level's own guide has to ask getHaveGuid first.
    EXPECT_TRUE(config().getHaveGuid(4));
    EXPECT_FALSE(config().getHaveGuid(2));
    EXPECT_EQ(config().getGuidPicArray(2).level, 4);

    // Each socre is an inclusive upper bound: 0 and 10 fit the entry for 10, 11 goes on to the one
    // for 50. Points beyond the largest bound, such as 5000, keep the last style.
    const std::pair<int, const char*> styles[] = {{0, "small.png"}, {10, "small.png"}, {11, "mid.png"},
                                                  {100, "big.png"}, {5000, "big.png"}};
    for (const auto& [points, atlas] : styles) {
        ASSERT_NE(config().getScoreStyle(points), nullptr);
        EXPECT_EQ(config().getScoreStyle(points)->atlaspng, atlas) << points;
    }
    EXPECT_FALSE(config().getScoreStyle(11)->setcolor); // the text "true" is not the literal
    EXPECT_EQ(config().getBigScoreStyle(10), nullptr);

    // Here num is an exclusive bound, unlike the score styles: 3 is below 4 and takes the first
    // colour, 4 takes the entry for 8, and 8 is past the end. There is no fallback to the last
    // entry, so the answer is null.
    ASSERT_NE(config().findLaveBubbleColor(3), nullptr);
    EXPECT_EQ(config().findLaveBubbleColor(3)->colorr, 255);
    EXPECT_EQ(config().findLaveBubbleColor(4)->colorg, 170);
    EXPECT_EQ(config().findLaveBubbleColor(8), nullptr);
}

// Lookups that return text give an empty string, those that return a pointer give null, and the
// guide comes back with no pictures, so only the pointer results need a null check.
TEST_F(UiConfigTest, EmptyListsGiveEmptyAnswers) {
    EXPECT_EQ(config().getScrollViewBg(1), "");
    EXPECT_EQ(config().getScrollMenuPic(0), "");
    EXPECT_FALSE(config().getHaveGuid(1));
    EXPECT_TRUE(config().getGuidPicArray(1).picarray.empty());
    EXPECT_EQ(config().getScoreStyle(5), nullptr);
    EXPECT_EQ(config().findLaveBubbleColor(0), nullptr);
}

TEST_F(UiConfigTest, AFileThatIsNotAnObjectChangesNothing) {
    write("UI/ui_cfg.json", kConfig);
    ASSERT_TRUE(config().InitUiConfig("UI/ui_cfg.json"));
    for (const char* text : {"[]", "{\"initgold\": ", "", "null"}) {
        write("UI/other.json", text);
        EXPECT_FALSE(config().InitUiConfig("UI/other.json")) << text;
        EXPECT_EQ(config().initGold, 300) << text;
        EXPECT_EQ(config().skillItems.size(), 1u) << text;
    }
    EXPECT_FALSE(config().InitUiConfig("UI/none.json"));
    EXPECT_EQ(config().levelCount, 12);

    // A good file replaces every list, also with nothing.
    write("UI/other.json", "{\"initgold\": 5}");
    EXPECT_TRUE(config().InitUiConfig("UI/other.json"));
    EXPECT_EQ(config().initGold, 5);
    EXPECT_TRUE(config().skillItems.empty());
    EXPECT_EQ(config().levelCount, 1) << "a missing level count is held to one level";
}

// Numbers out of their range never change play silently: each is logged once,
// naming the file, the key and the value, and held to its range.
TEST_F(UiConfigTest, OutOfRangeNumbersAreHeldToTheirRangeWithALogLine) {
    const std::string option = R"({"beishustr": "x1", "beishunumber": %C, "goldstr": "60", "goldnumber": %P,
                                   "picpath": "a.png", "scal": 1})";
    const struct {
        const char* key;
        const char* value;
        std::string config;
        std::function<int(const UiConfig&)> read;
        int held;
    } cases[] = {
        {"initgold", "-100", R"({"initgold": -100, "levelCount": 3})", [](const UiConfig& c) { return c.initGold; }, 0},
        {"levelCount", "0", R"({"levelCount": 0})", [](const UiConfig& c) { return c.levelCount; }, 1},
        {"levelCount", "-1", R"({"levelCount": -1})", [](const UiConfig& c) { return c.levelCount; }, 1},
        {"num", "-5", R"({"levelCount": 3, "initskill": [{"skillth": 1, "num": -5}]})",
         [](const UiConfig& c) { return c.initSkills.at(0).num; }, 0},
        {"goldnumber", "-100",
         R"({"levelCount": 3, "shop": [{"pricestr": "$1", "price": 1, "goldstr": "x", "goldnumber": -100,
             "discountstr": ""}]})",
         [](const UiConfig& c) { return c.shopItems.at(0).goldnumber; }, 1},
        {"goldnumber", "0", R"({"levelCount": 3, "skillitems": [{"skillth": 0, "param": [OPTION(1, 0)]}]})",
         [](const UiConfig& c) { return c.skillItems.at(0).param.at(0).goldnumber; }, 1},
        {"goldnumber", "-100", R"({"levelCount": 3, "skillitems": [{"skillth": 0, "param": [OPTION(1, -100)]}]})",
         [](const UiConfig& c) { return c.skillItems.at(0).param.at(0).goldnumber; }, 1},
        {"beishunumber", "-5", R"({"levelCount": 3, "skillitems": [{"skillth": 0, "param": [OPTION(-5, 60)]}]})",
         [](const UiConfig& c) { return c.skillItems.at(0).param.at(0).beishunumber; }, 1},
        {"beishunumber", "0", R"({"levelCount": 3, "skillitems": [{"skillth": 0, "param": [OPTION(0, 60)]}]})",
         [](const UiConfig& c) { return c.skillItems.at(0).param.at(0).beishunumber; }, 1},
        {"goldnumber", "-90", R"({"levelCount": 3, "mainadd5": {"goldnumber": -90, "addbubblenum": 5}})",
         [](const UiConfig& c) { return c.mainAdd5.goldnumber; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        std::string text = c.config;
        const size_t at = text.find("OPTION(");
        if (at != std::string::npos) {
            const size_t comma = text.find(',', at), close = text.find(')', at);
            std::string filled = option;
            filled.replace(filled.find("%C"), 2, text.substr(at + 7, comma - at - 7));
            filled.replace(filled.find("%P"), 2, text.substr(comma + 2, close - comma - 2));
            text.replace(at, close + 1 - at, filled);
        }
        write("UI/ui_cfg.json", text);
        std::vector<std::string> logged;
        engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning && line.find(c.value) != std::string::npos) logged.push_back(line);
        });
        const bool read = config().InitUiConfig("UI/ui_cfg.json");
        engine::Log::setSink(nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(c.read(config()), c.held);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("UI/ui_cfg.json"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(std::string("\"") + c.key + "\" " + c.value), std::string::npos) << logged[0];
    }
}

TEST_F(UiConfigTest, AnEmptyFileIsSaidToBeOne) {
    for (const char* text : {"", "{}"}) {
        SCOPED_TRACE(text);
        write("UI/ui_cfg.json", text);
        std::vector<std::string> logged;
        engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) logged.push_back(line);
        });
        config().InitUiConfig("UI/ui_cfg.json");
        engine::Log::setSink(nullptr);
        EXPECT_FALSE(logged.empty());
        for (const std::string& line : logged) EXPECT_NE(line.find("UI/ui_cfg.json"), std::string::npos) << line;
    }
}

TEST_F(UiConfigTest, LevelFilesAreCountedOnceUpToTheFirstGap) {
    // Before a count has been made, a null pattern has nothing to report and gives -1.
    EXPECT_EQ(config().getMaxConfigLevel(nullptr), -1);
    for (int n : {1, 2, 3, 5}) write("Level/Level_" + std::to_string(n) + ".json", "{}");
    EXPECT_EQ(config().getMaxConfigLevel("Level/Level_%d.json"), 3);
    write("Level/Level_4.json", "{}");
    // The first count is remembered. Filling the gap at 4 would make it 5, yet the answer stays 3,
    // and a null pattern now returns that stored number.
    EXPECT_EQ(config().getMaxConfigLevel("Level/Level_%d.json"), 3);
    EXPECT_EQ(config().getMaxConfigLevel(nullptr), 3);

    // Only a new instance counts again; it now finds 1 to 5 without a gap.
    UiConfig::destroyInstance();
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel("Level/Level_%d.json"), 5);
    UiConfig::destroyInstance();
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel("Level/Level_6.json"), 0);
    UiConfig::destroyInstance();
    // A printf-style %s would treat the level number as a pointer, so this pattern has to end in 0
    // and not in a crash.
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel("Level/Level_%s.json"), 0);
    UiConfig::destroyInstance();
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel("Missing/Level_%d.json"), 0);
}

// Shipped files name catalogue texts by id; older ones give the text itself,
// and still load. An id of the wrong type is logged and the text is read.
TEST_F(UiConfigTest, NoticesNameCatalogueTextsOrGiveTheirOwn) {
    write("UI/ui_cfg.json", R"({
      "guid_param": [{"level": 1, "picarray": [
        {"picname": "a", "noticeid": "tutorial.aim", "fontsize": 28},
        {"picname": "b", "noticestr": "Older text", "fontsize": 28},
        {"picname": "c", "noticeid": 7, "noticestr": "Kept", "fontsize": 28}]}],
      "buy_notice": [{"skillth": 0, "fontsize": 26, "noticeid": "item.fur_balls"},
                     {"skillth": 1, "fontsize": 26, "noticestr": "Five more"}],
      "selected_notice": [{"leveltype": 2, "fontsize": 28, "noticeid": "goal.gems"}]
    })");
    std::vector<std::string> warnings;
    engine::Log::setSink([&](engine::LogLevel level, const std::string& text) {
        if (level >= engine::LogLevel::Warning) warnings.push_back(text);
    });
    ASSERT_TRUE(config().InitUiConfig("UI/ui_cfg.json"));
    engine::Log::setSink(nullptr);

    const auto& pages = config().getGuidPicArray(1).picarray;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].noticeid, "tutorial.aim");
    EXPECT_EQ(pages[0].noticestr, "");
    EXPECT_EQ(pages[1].noticeid, "");
    EXPECT_EQ(pages[1].noticestr, "Older text");
    EXPECT_EQ(pages[2].noticeid, "");
    EXPECT_EQ(pages[2].noticestr, "Kept");
    ASSERT_EQ(config().buyNotices.size(), 2u);
    EXPECT_EQ(config().buyNotices[0].noticeid, "item.fur_balls");
    EXPECT_EQ(config().buyNotices[1].noticestr, "Five more");
    ASSERT_EQ(config().selectedNotices.size(), 1u);
    EXPECT_EQ(config().selectedNotices[0].noticeid, "goal.gems");

    // Only the id of the wrong type is complained about: an id needs no text.
    int noticeWarnings = 0;
    for (const std::string& line : warnings) noticeWarnings += line.find("notice") != std::string::npos ? 1 : 0;
    EXPECT_EQ(noticeWarnings, 1);
}
