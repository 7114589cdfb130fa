/*
 * Carries state between screens in one shared object and puts a cache of coins and skill stocks
 * before UserData. Creating the object runs initData(), which loads the configuration and seeds an
 * empty store. Setters of coins and stocks write the store first and then cache what it reads
 * back, and the Add methods and ShopSuccess() build on them. captureLevelStart() and
 * restoreLevelStart() save and put back the fields a level starts from; restoring drops the caches
 * so that the store is read anew.
 */
#include "save/GlobalData.h"

#include <algorithm>
#include <memory>

#include "content/MapGuankaData.h"
#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingInt.h"
#include "engine/messages/NotificationCenter.h"
#include "host/OpJni.h"
#include "save/SoundControl.h"
#include "save/UserData.h"

namespace {

std::unique_ptr<GlobalData>& instance() {
    static std::unique_ptr<GlobalData> globalData;
    return globalData;
}

// One pack on sale: the product id a purchase is matched by, the notification posted for it and
// the name of its analytics event.
struct CoinPack {
    const char* productId;
    const char* message;
    const char* event;
};

// Pack n is the configuration's n-th "shop" entry.
constexpr CoinPack kCoinPacks[] = {
    {"quillabet.coins1", "shop_099_msg", "shop_1"},
    {"quillabet.coins2", "shop_499_msg", "shop_2"},
    {"quillabet.coins3", "shop_999_msg", "shop_3"},
    {"quillabet.coins4", "shop_1999_msg", "shop_4"},
    {"quillabet.coins5", "shop_4999_msg", "shop_5"},
};

} // namespace

std::vector<std::string> GlobalData::coinPackMessages() {
    std::vector<std::string> messages;
    for (const CoinPack& pack : kCoinPacks) messages.emplace_back(pack.message);
    return messages;
}

GlobalData* GlobalData::sharedGlobalData() {
    if (!instance()) {
        // Published before initData, which calls back into the singleton.
        instance().reset(new GlobalData());
        instance()->userSkills.clear();
        instance()->levelPointFilePath.clear();
        instance()->initData();
    }
    return instance().get();
}

// Pointers handed out earlier dangle after this. Coins and stocks were already passed to the store
// when they were set.
void GlobalData::destroyInstance() { instance().reset(); }

// Leaves levelSelectPageNum, maxLevel and the cached skills alone; initData() sets the page number
// itself.
void GlobalData::resetFields() {
    selectedLevel = 15;
    unlockLevel = 25;
    giftBubbleNum = 0;
    giftShow = false;
    giftOrGame = false;
    freeFuhuo = false;
    pauseCount = 1;
    gameResut = 0;
    levelPointFilePath = MapGuankaData::filePath;
    resolutionPolicy = 5;
    buySkillType = 0;
    slectedUiSkill1 = slectedUiSkill2 = slectedUiSkill3 = false;
    currentGainScore = 0;
    currentGainStar = 0;
    gameWin = false;
    opa = false;
    // Any value of 0 or less makes GetUserGold() ask the store, so -1 stands for a purse not
    // loaded yet.
    userGold = -1;
    designWidth = ScreenLayout::kDesignWidth;
    isWideScreen = false;
    mainSceneInitPercent = 0;
}

// The configuration has to be loaded before the level files are counted and the starting coins and
// skills are read. The reset also clears the layout values, so applyScreenLayout() must come after
// this.
void GlobalData::initData() {
    resetFields();

    UiConfig* config = UiConfig::getInstance();
    config->InitUiConfig(kConfigFile);
    const int levelFiles = config->getMaxConfigLevel(kLevelFileFormat);

    UserData* store = UserData::sharedUserData();
    const int designLevels = static_cast<int>(MapGuankaData::ShareLevelMapData()->GetUserLevelData().size());
    // The stored count is only ever raised here: 100 becomes 120 when 120 levels are found, but
    // 120 stays when only 100 are.
    if (store->GetDesignLevelNum() < designLevels) store->SetDesignLevelNum(designLevels);

    // The flag is set as the last step, so a seeding broken off before it is done again at the
    // next start.
    if (!store->GetLevelDataInited()) {
        store->setSeeding(true);
        store->SetDesignLevelNum(designLevels);
        // The upper bound is included: with 3 levels the entries 0 to 3 are cleared.
        for (int level = 0; level <= designLevels; ++level) {
            store->SetLevelScore(level, 0);
            store->SetLevelStarNum(level, 0);
        }
        SetUserGold(config->initGold);
        for (const INITSKILL& skill : config->initSkills) SetXXSkillNum(skill.skillth, skill.num);
        store->SetUnlockLevel(levelFiles > 0 ? 1 : 0);
        // On unless the player already switched them; missing reads as on.
        SoundControl* sound = SoundControl::sharedSoundControl();
        sound->SetIsMusicOn(store->GetIsMusicOn());
        sound->SetIsSoundOn(store->GetIsSoundOn());
        store->setSeeding(false);
        store->SetLevelDataInited(true);
    }

    // Comes after the seeding so that it replaces the first-run unlock of 1. The smaller count
    // wins: 30 level files and 25 map levels unlock 25.
    if (config->debug) store->SetUnlockLevel(std::min(levelFiles, designLevels));

    levelSelectPageNum = static_cast<int>(config->scrollViewBgs.size());
    mainSceneInitPercent = 0;
}

// Coins and skill stocks are left out, since they live in the store and have to be restored there.
// A field added to LevelStart must be copied both here and in restoreLevelStart().
GlobalData::LevelStart GlobalData::captureLevelStart() const {
    LevelStart state;
    state.giftBubbleNum = giftBubbleNum;
    state.giftShow = giftShow;
    state.giftOrGame = giftOrGame;
    state.freeFuhuo = freeFuhuo;
    state.gameResut = gameResut;
    state.buySkillType = buySkillType;
    state.skills[0] = slectedUiSkill1;
    state.skills[1] = slectedUiSkill2;
    state.skills[2] = slectedUiSkill3;
    state.pauseCount = pauseCount;
    state.gameWin = gameWin;
    state.currentGainScore = currentGainScore;
    state.currentGainStar = currentGainStar;
    state.opa = opa;
    return state;
}

void GlobalData::restoreLevelStart(const LevelStart& state) {
    giftBubbleNum = state.giftBubbleNum;
    giftShow = state.giftShow;
    giftOrGame = state.giftOrGame;
    freeFuhuo = state.freeFuhuo;
    gameResut = state.gameResut;
    buySkillType = state.buySkillType;
    slectedUiSkill1 = state.skills[0];
    slectedUiSkill2 = state.skills[1];
    slectedUiSkill3 = state.skills[2];
    pauseCount = state.pauseCount;
    gameWin = state.gameWin;
    currentGainScore = state.currentGainScore;
    currentGainStar = state.currentGainStar;
    opa = state.opa;
    userGold = -1;
    userSkills.clear();
}

int GlobalData::GetUserGold() {
    if (userGold <= 0) userGold = UserData::sharedUserData()->GetUserGold();
    return userGold;
}

void GlobalData::SetUserGold(int gold) {
    UserData* store = UserData::sharedUserData();
    store->SetUserGold(gold);
    // Reading back keeps the cache equal to the store even if the store keeps a different value
    // from the one passed in.
    userGold = store->GetUserGold();
}

// A purse of 2147483640 plus 100 ends at 2147483647.
void GlobalData::AddUserGold(int amount) { SetUserGold(engine::SaturatingInt::add(GetUserGold(), amount)); }

int GlobalData::GetXXSkillNum(int type) {
    for (const USER_SKILL& skill : userSkills) {
        if (skill.type == type) return skill.count;
    }
    const int count = UserData::sharedUserData()->GetXXSkillNum(type);
    // The count is cached on first request, so later calls for this type no longer reach the
    // store.
    userSkills.push_back({count, type});
    return count;
}

void GlobalData::SetXXSkillNum(int type, int count) {
    UserData* store = UserData::sharedUserData();
    store->SetXXSkillNum(type, count);
    const int stored = store->GetXXSkillNum(type);
    // An existing entry is updated in place, which keeps one entry per type; a second one would be
    // hidden behind the first in GetXXSkillNum().
    for (USER_SKILL& skill : userSkills) {
        if (skill.type == type) {
            skill.count = stored;
            return;
        }
    }
    userSkills.push_back({stored, type});
}

void GlobalData::AddXXSkillNum(int type, int amount) {
    SetXXSkillNum(type, engine::SaturatingInt::add(GetXXSkillNum(type), amount));
}

void GlobalData::ShopSuccess(const std::string& productId) {
    for (size_t pack = 0; pack < std::size(kCoinPacks); ++pack) {
        if (productId != kCoinPacks[pack].productId) continue;
        const std::vector<SHOPCONFIG>& shop = UiConfig::getInstance()->shopItems;
        // The pack's position selects its shop entry, so "quillabet.coins3" credits the entry at
        // index 2. Reordering either list changes what a purchase pays out.
        if (pack < shop.size()) {
            AddUserGold(shop[pack].goldnumber);
        } else {
            // The host has taken the payment, so the purchase is still
            // announced; only the coins are missing from the configuration.
            engine::Log::error("purchase of " + productId + ": the configuration has no shop entry " +
                               std::to_string(pack + 1) + "; no coins credited");
        }
        // Posted after the coins are credited, so an observer that reads the purse now gets the
        // new amount.
        engine::NotificationCenter::getInstance().postNotification(kCoinPacks[pack].message);
        SoundControl::sharedSoundControl()->playEffect("buy");
        OpJni::onEvent(kCoinPacks[pack].event, kCoinPacks[pack].event, 1);
        return;
    }
    engine::Log::warning("purchase of unknown product \"" + productId + "\" ignored");
}

// Overwrites the values initData() reset, so it has to be called again after the singleton has
// been recreated.
void GlobalData::applyScreenLayout(const ScreenLayout& layout) {
    designWidth = layout.designWidth;
    isWideScreen = layout.isWideScreen;
    setResolutionPolicy(static_cast<int>(layout.policy));
}

float GlobalData::getBoardOffsetX(float visibleWidth) const {
    return ScreenLayout::boardOffsetX(visibleWidth, designWidth, isWideScreen);
}

void GlobalData::setSlectedUiSkill(bool first, bool second, bool third) {
    slectedUiSkill1 = first;
    slectedUiSkill2 = second;
    slectedUiSkill3 = third;
}

void GlobalData::getSlectedUiSkill(bool& first, bool& second, bool& third) {
    first = slectedUiSkill1;
    second = slectedUiSkill2;
    third = slectedUiSkill3;
    // Clearing the choices keeps one level's boosts from carrying over into the next.
    // captureLevelStart() has to run before this call if it is to record them.
    slectedUiSkill1 = slectedUiSkill2 = slectedUiSkill3 = false;
}

void GlobalData::getCurrentGainScoreandStar(int& score, int& stars) const {
    score = currentGainScore;
    stars = currentGainStar;
}

void GlobalData::setCurrentGainScoreandStar(int score, int stars) {
    currentGainScore = score;
    currentGainStar = stars;
}

void GlobalData::SetMainSceneInitPercent(int percent) {
    // There is no upper limit: a value above 100 is stored as given.
    if (percent >= 0) mainSceneInitPercent = percent;
}
