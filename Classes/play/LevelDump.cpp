/*
 * Builds a JSON snapshot of a running level by walking from the scene to its level layer and on to
 * the board, then reading their getters into one object. The helpers in the unnamed namespace each
 * build a nested piece, which describe attaches under its own key. All of them allocate from the
 * caller's allocator, so the returned value must not be used after that allocator is gone.
 */
#include "play/LevelDump.h"

#include "board/BottomGuanzi.h"
#include "board/MQDown.h"
#include "board/VorodMapLayer.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "rules/RemoveLogic.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

rapidjson::Value outcome(const LevelOutcome& decision, Allocator& a) {
    rapidjson::Value value(rapidjson::kObjectType);
    // StringRef keeps only a pointer to the text, so the names returned here and for the dialog
    // must outlive the dumped value.
    value.AddMember("result", rapidjson::StringRef(LevelOutcome::resultName(decision.result)), a);
    value.AddMember("stars", decision.stars, a);
    value.AddMember("dialog", rapidjson::StringRef(LevelOutcome::dialogName(decision.dialog)), a);
    value.AddMember("lossOffers", decision.lossOffers, a);
    return value;
}

// Per slot: the skill number, whether it is armed, and its stock.
rapidjson::Value skills(const LevelSkills& skills, Allocator& a) {
    rapidjson::Value list(rapidjson::kArrayType);
    for (int slot = 0; slot < LevelSkills::kSlots; ++slot) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("skill", skills.getSkillNumber(slot), a);
        entry.AddMember("armed", skills.getArming().isArmed(slot), a);
        entry.AddMember("stock", skills.getArming().getStock(slot), a);
        // PushBack moves the entry and leaves it null, which is why each pass makes a new one.
        list.PushBack(entry, a);
    }
    return list;
}

rapidjson::Value furBalls(const VorodMapLayer& board, Allocator& a) {
    rapidjson::Value list(rapidjson::kArrayType);
    const BottomGuanzi* jars = board.getBottomGuanzi();
    // A board without jars gives an empty array, so the key is still present in the dump.
    if (!jars) return list;
    for (int slot = 0; slot < BottomGuanzi::kSlotCount; ++slot) {
        const MQDown* furBall = jars->getMaoQiu(slot);
        // Empty slots are left out, so the position in the list is not the slot: fur balls in
        // slots 0 and 3 give two entries, with "slot" 0 and 3.
        if (!furBall) continue;
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("slot", slot, a);
        entry.AddMember("level", furBall->getlevel(), a);
        list.PushBack(entry, a);
    }
    return list;
}

} // namespace

rapidjson::Value LevelDump::describe(const DizurevevScene* scene, Allocator& a) {
    const DizurevevLayer* level = scene ? scene->getGameLayer() : nullptr;
    const VorodMapLayer* board = level ? level->getMapLayer() : nullptr;
    // Each link above passes null on, so this one check covers a missing scene, layer or board,
    // and level is also non-null below it.
    if (!board) return rapidjson::Value(rapidjson::kNullType);

    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("level", level->getLevel(), a);
    value.AddMember("ball_number", level->getLaveBubbleNum(), a);
    value.AddMember("score", level->getScore(), a);
    value.AddMember("stars", level->getStarNum(), a);
    value.AddMember("comboMultiplier", level->getComboMultiplier(), a);
    value.AddMember("goalType", level->getEnd().getGoalType(), a);
    value.AddMember("goalNumber", level->getEnd().getGoalNumber(), a);
    value.AddMember("sign_gain_goal", level->getEnd().getSignGainGoal(), a);
    value.AddMember("_gain_goalnum", level->getEnd().getStartedGainGoal(), a);
    value.AddMember("gain_goalnum", level->getEnd().getGainGoalNumber(), a);
    // is_win follows the removals decided and game_win the items arrived, so the two can differ
    // while items are flying.
    value.AddMember("is_win", level->getEnd().isGameWin(), a);
    value.AddMember("game_win", level->getEnd().getGameWin(), a);
    value.AddMember("levelEnding", level->getEnd().getLevelEnding(), a);
    value.AddMember("used_gameover", level->getEnd().getUsedGameOver(), a);
    value.AddMember("used_gameover_but_goalarm_fly", level->getEnd().getUsedGameOverButGoalArmFly(), a);
    value.AddMember("outcome", outcome(level->getEnd().getOutcome(), a), a);
    value.AddMember("skills", skills(level->getSkills(), a), a);
    rapidjson::Value boosts(rapidjson::kObjectType);
    boosts.AddMember("furBalls", level->getFurBallBoost(), a);
    boosts.AddMember("extraShots", level->getExtraShotsBoost(), a);
    boosts.AddMember("doublePoints", level->getDoublePointsBoost(), a);
    value.AddMember("boosts", boosts, a);
    value.AddMember("dialogs", level->getDialogs().describe(a), a);
    value.AddMember("furBalls", furBalls(*board, a), a);
    rapidjson::Value completion(rapidjson::kObjectType);
    const RemoveLogic* rules = level->getRemoveLogic();
    // The rules may not exist yet; the sequence then counts as not started.
    completion.AddMember("started", rules != nullptr && rules->getIsCompletionStarted(), a);
    completion.AddMember("completed", board->getIsCompleted(), a);
    value.AddMember("completion", completion, a);
    return value;
}
