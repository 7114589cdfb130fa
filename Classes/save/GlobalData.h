#pragma once
#include <string>
#include <vector>

#include "content/LevelPapasData.h"
#include "save/ScreenLayout.h"

// One skill stock in the cache.
struct USER_SKILL {
    int count = 0;
    int type = 0;
};

// What the screens hand to each other while the game runs: the skills chosen
// for the next level, the outcome of the level just played, gift-box and
// video flags, the layout chosen at launch, and caches of the coin purse and
// the skill stocks in front of the saved progress (UserData). Creating it
// loads the UI and economy configuration and, on the very first run, seeds
// the saved progress. Nothing here is persisted itself; coins and stocks are
// written through at once. Game-loop thread only.
class GlobalData {
public:
    // Created and initialised on first call (at launch).
    static GlobalData* sharedGlobalData();
    // Shutdown and tests; the next sharedGlobalData runs initData again.
    static void destroyInstance();

    // Start-up: configuration, level count upkeep, first-run seeding, the
    // debug unlock. Runs from sharedGlobalData.
    void initData();

    // Coins change only here. GetUserGold reloads the cache from the store
    // whenever it holds 0 or less; SetUserGold writes and reloads.
    int GetUserGold();
    void SetUserGold(int gold);
    // Adds (or with a negative amount takes) coins; the purse stops at the
    // int range instead of wrapping.
    void AddUserGold(int amount);
    // The first cached entry of that type, else the store's count (cached).
    int GetXXSkillNum(int type);
    // Writes the store, then caches what the store reads back.
    void SetXXSkillNum(int type, int count);
    // Adds to the stock of that type, stopping at the int range.
    void AddXXSkillNum(int type, int amount);
    const std::vector<USER_SKILL>& getUserSkills() const { return userSkills; }

    // A completed store purchase "quillabet.coins1".."quillabet.coins5":
    // credits that pack's coins, posts its message, plays "buy" and sends the
    // analytics event. Any other id does nothing.
    void ShopSuccess(const std::string& productId);
    // The messages ShopSuccess posts, pack 1 to 5: the screens showing the
    // purse observe them.
    static std::vector<std::string> coinPackMessages();

    // The decision of ScreenLayout, recorded at launch.
    void applyScreenLayout(const ScreenLayout& layout);
    // (visible width - designWidth) / 2 on a wide screen, else 0.
    float getBoardOffsetX(float visibleWidth) const;

    int getGiftBubbleNum() const { return giftBubbleNum; }
    void setGiftBubbleNum(int count) { giftBubbleNum = count; }
    bool getGiftShow() const { return giftShow; }
    void setGiftShow(bool show) { giftShow = show; }
    bool getGiftOrGame() const { return giftOrGame; }
    void setGiftOrGame(bool gift) { giftOrGame = gift; }
    bool getfreeFuhuo() const { return freeFuhuo; }
    void setfreeFuhuo(bool pending) { freeFuhuo = pending; }
    int getGameResut() const { return gameResut; }
    void setGameResut(int count) { gameResut = count; }
    const std::string& getLevelPointFilePath() const { return levelPointFilePath; }
    int getResolutionPolicy() const { return resolutionPolicy; }
    void setResolutionPolicy(int policy) { resolutionPolicy = policy; }
    int getLevelSelectPageNum() const { return levelSelectPageNum; }
    void setLevelSelectPageNum(int pages) { levelSelectPageNum = pages; }
    int getBuySkillType() const { return buySkillType; }
    void setBuySkillType(int type) { buySkillType = type; }

    bool getSlectedUiSkill1() const { return slectedUiSkill1; }
    bool getSlectedUiSkill2() const { return slectedUiSkill2; }
    bool getSlectedUiSkill3() const { return slectedUiSkill3; }
    void setSlectedUiSkill(bool first, bool second, bool third);
    // Hands the three choices out once: they read false afterwards.
    void getSlectedUiSkill(bool& first, bool& second, bool& third);

    void getCurrentGainScoreandStar(int& score, int& stars) const;
    void setCurrentGainScoreandStar(int score, int stars);
    bool getGameWin() const { return gameWin; }
    void setGameWin(bool won) { gameWin = won; }
    bool getOpa() const { return opa; }
    void setOpa(bool value) { opa = value; }

    // The level map's marker picture.
    std::string getHeadFlagPicPath() const { return "other/level_role.png"; }

    // Kept for the callers the game was written with; nothing reads them.
    int getSelectedLevel() const { return selectedLevel; }
    void setSelectedLevel(int level) { selectedLevel = level; }
    int getUnlockLevel() const { return unlockLevel; }
    void setUnlockLevel(int level) { unlockLevel = level; }
    int getPauseCount() const { return pauseCount; }
    void setPauseCount(int count) { pauseCount = count; }
    int getMaxLevel() const { return maxLevel; }
    void setMaxLevel(int level) { maxLevel = level; }
    // What a level takes from the game state when it starts (the boosts,
    // the gift box's shots, a pending free revive, the result counter), so
    // that a level can be started again as it was (a level resumed after
    // the game was killed).
    struct LevelStart {
        int giftBubbleNum = 0;
        bool giftShow = false;
        bool giftOrGame = false;
        bool freeFuhuo = false;
        int gameResut = 0;
        int buySkillType = 0;
        bool skills[3] = {false, false, false};
        int pauseCount = 1;
        bool gameWin = false;
        int currentGainScore = 0;
        int currentGainStar = 0;
        bool opa = false;
    };
    LevelStart captureLevelStart() const;
    // Also forgets the cached purse and stocks: the store, put back as it
    // was, is read again.
    void restoreLevelStart(const LevelStart& state);

    int GetMainSceneInitPercent() const { return mainSceneInitPercent; }
    // Negative values are ignored.
    void SetMainSceneInitPercent(int percent);

    // The layout values, read directly by whatever lines up with the board.
    float designWidth = ScreenLayout::kDesignWidth;
    bool isWideScreen = false;

    static constexpr const char* kConfigFile = "UI/ui_cfg.json";
    static constexpr const char* kLevelFileFormat = LevelPapasData::fileFormat;

private:
    GlobalData() = default;
    void resetFields();

    int selectedLevel = 15;
    int unlockLevel = 25;
    int giftBubbleNum = 0;
    bool giftShow = false;
    bool giftOrGame = false;
    bool freeFuhuo = false;
    int pauseCount = 1;
    int gameResut = 0;
    std::string levelPointFilePath;
    // 5: not chosen yet; 4 fixed width, 3 fixed height.
    int resolutionPolicy = 5;
    int levelSelectPageNum = 0;
    int buySkillType = 0;
    bool slectedUiSkill1 = false;
    bool slectedUiSkill2 = false;
    bool slectedUiSkill3 = false;
    int currentGainScore = 0;
    int currentGainStar = 0;
    bool gameWin = false;
    int maxLevel = 0;
    bool opa = false;
    int userGold = -1;
    std::vector<USER_SKILL> userSkills;
    int mainSceneInitPercent = 0;
};
