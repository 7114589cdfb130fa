#pragma once
#include <string>
#include <vector>

#include "content/UiConfigRecords.h"

// The tunable values of the user interface and the coin economy, read once
// at start-up from "UI/ui_cfg.json". Readers take the members directly; only
// the loader writes them.
//
// A file that cannot be read or is not a JSON object leaves every value as
// it was (initially empty lists, zeros, empty texts, debug off). Within a
// good file a missing number reads 0, a missing text reads empty (logged),
// and a list key that is not a list leaves that list empty. Each list is
// emptied before it is filled, so loading twice gives the same values.
class UiConfig {
public:
    // Shots a bought revive gives.
    static constexpr int reviveBubbleNumber = 3;

    static UiConfig* getInstance();
    // Shutdown and tests; the next getInstance starts empty.
    static void destroyInstance();

    // False when the file could not be read or its root is not an object.
    bool InitUiConfig(const std::string& path);

    // Number of level files "format" (one "%d", filled with 1, 2, 3 ...) that
    // exist before the first gap. The first call with a format counts and
    // caches; later calls return the cache; a call with a null format before
    // the count exists returns -1. A format without exactly one "%d" counts 0.
    int getMaxConfigLevel(const char* format);

    // "bgpath" of the first entry for that page, else of the last entry;
    // empty (logged once) when there are none.
    std::string getScrollViewBg(int page) const;
    // "picpath" for that star count, else of the first entry; empty when none.
    std::string getScrollMenuPic(int starnumber) const;
    bool getHaveGuid(int level) const;
    // That level's pages, else the first entry; an empty entry when none.
    GUIDPARAM getGuidPicArray(int level) const;

    // First goal entry for the key, or null when none.
    const GOALMAP* findGoalMap(const std::string& key) const;
    // The loss line for that reason ("goal" or "points"); a "goal" line
    // must be for that goal type. Null when the configuration has none.
    const LOSENOTICE* findLoseNotice(const std::string& reason, int levelType) const;
    // First style whose "socre" is at least the points, else the last; null
    // only when the list is empty.
    const SCORESTYLE* getScoreStyle(int points) const;
    const SCORESTYLE* getBigScoreStyle(int points) const;
    // First entry whose "num" is above the shots left, or null when none.
    const LAVEBUBBLECOLOR* findLaveBubbleColor(int shotsLeft) const;

    bool debug = false;
    int initGold = 0;
    int levelCount = 0;
    std::vector<INITSKILL> initSkills;
    std::vector<GUIDPARAM> guidParams;
    std::vector<SHOPCONFIG> shopItems;
    std::vector<SKILLITEM> skillItems;
    SELECTEDSKILL selectedSkill;
    SELECTEDSKILL mainSkill;
    std::vector<GOALMAP> goalMaps;
    MAINADD5 mainAdd5;
    std::vector<SCROLLVIEWBG> scrollViewBgs;
    std::vector<SCROLLMENUPIC> scrollMenuPics;
    std::vector<SCORESTYLE> scoreParams;
    std::vector<SCORESTYLE> bigScoreParams;
    std::vector<ENCOURAGE> encourages;
    LAVEBUBBLEPARAM laveBubbleParam;
    std::vector<LAVEBUBBLECOLOR> laveBubbleColors;
    std::vector<BUYNOTICE> buyNotices;
    std::vector<SELECTEDNOTICE> selectedNotices;
    std::vector<LOSENOTICE> loseNotices;
    MAINLVPARAM mainLvParam;
    std::vector<COMBOFONT> comboFonts;
    std::vector<COMBOFONTPARAM> comboFontParams;
    std::vector<COMBOARM> comboArms;
    std::vector<COMBOARMPARAM> comboArmParams;

private:
    UiConfig() = default;
    static const SCORESTYLE* scoreStyleIn(const std::vector<SCORESTYLE>& styles, int points);

    // -1 until counted.
    int maxConfigLevel_ = -1;
};
