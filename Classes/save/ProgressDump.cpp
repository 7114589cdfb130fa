/*
 * Builds a JSON object of the player's progress by asking UserData for each value, so numbers
 * appear decoded and limited as the game sees them. Levels and skills become arrays with one
 * object per entry, filled by two loops whose lengths come from the stored level count and the
 * configured skill list. The result takes its memory from the caller's allocator, which must
 * outlive it.
 */
#include "save/ProgressDump.h"

#include <algorithm>

#include "content/UiConfig.h"
#include "engine/storage/SettingsStore.h"
#include "save/UserData.h"

rapidjson::Value ProgressDump::describe(rapidjson::Document::AllocatorType& allocator) {
    UserData* store = UserData::sharedUserData();
    rapidjson::Value progress(rapidjson::kObjectType);
    progress.AddMember("inited", store->GetLevelDataInited(), allocator);
    progress.AddMember("coins", store->GetUserGold(), allocator);
    // This is the value after GetUnlockLevel has held it to the configured levels, so it can
    // differ from the stored one.
    progress.AddMember("unlockLevel", store->GetUnlockLevel(), allocator);
    // Held in memory by UserData, not read from the store.
    progress.AddMember("curLevel", store->getCurLevel(), allocator);

    const int designLevels = store->GetDesignLevelNum();
    progress.AddMember("designLevels", designLevels, allocator);
    // Only the array is cut, not the count above: a stored 12000 shows as 12000 with 10000
    // entries. Zero or a negative count gives an empty array.
    rapidjson::Value levels(rapidjson::kArrayType);
    // The count comes from a file the player can edit; a dump stays small.
    for (int level = 1; level <= std::min(designLevels, 10000); ++level) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("level", level, allocator);
        entry.AddMember("stars", store->GetLevelStarNum(level), allocator);
        entry.AddMember("score", store->GetLevelScore(level), allocator);
        entry.AddMember("highScore", store->GetLevelHighScore(level), allocator);
        // PushBack moves the entry and leaves it null, so each pass needs a new object.
        levels.PushBack(entry, allocator);
    }
    progress.AddMember("levels", levels, allocator);

    rapidjson::Value skills(rapidjson::kArrayType);
    const int skillTypes = static_cast<int>(UiConfig::getInstance()->skillItems.size());
    for (int type = 0; type < skillTypes; ++type) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("type", type, allocator);
        entry.AddMember("count", store->GetXXSkillNum(type), allocator);
        skills.PushBack(entry, allocator);
    }
    progress.AddMember("skills", skills, allocator);

    // "SOUND_ON" switches the music, "MUSIC_ON" the effects.
    progress.AddMember("musicOn", store->GetIsSoundOn(), allocator);
    progress.AddMember("effectsOn", store->GetIsMusicOn(), allocator);

    // Why the progress is not reaching its file, as the log said once.
    const std::string& problem = engine::SettingsStore::getInstance().problem();
    // A default Value is JSON null, so the member is present even without a problem. Passing the
    // allocator makes SetString copy the text, and the dump does not depend on the store's string.
    rapidjson::Value saveProblem;
    if (!problem.empty()) saveProblem.SetString(problem.c_str(), static_cast<rapidjson::SizeType>(problem.size()), allocator);
    progress.AddMember("saveProblem", saveProblem, allocator);
    return progress;
}
