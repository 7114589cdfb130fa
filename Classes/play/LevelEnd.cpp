/*
 * Follows the goal of a level from the first removed item to the final decision. Removals and
 * flights raise the counters, arrivals can start the completion sequence, and each settle enters
 * through gameOver, which starts that sequence, decides the level or makes a loss offer. Two
 * records are kept apart: outcome_ holds the current decision and drives getStage, while
 * resultOutcome_ collects what the result dialog is given. readGoal has to run before anything is
 * counted, because the goal number is zero until then.
 */
#include "play/LevelEnd.h"

#include <algorithm>
#include <vector>

#include "board/Bubbles.h"
#include "board/NewVorodDown.h"
#include "board/VorodMapLayer.h"
#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/UiConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingInt.h"
#include "engine/storage/SettingsStore.h"
#include "host/OpJni.h"
#include "play/DizurevevLayer.h"
#include "play/GoalItemFlight.h"
#include "play/LossOfferChoice.h"
#include "rules/RemoveLogic.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"

using engine::formatString;

namespace {

// An arrived goal item lets its tile settle before the tiles are counted.
constexpr float kTileRecountDelay = 0.1f;
// The rating prompt comes before the result dialog past this level.
constexpr const char* kRateLevelKey = "HAVE_RATE_LEVEL";
constexpr int kDefaultRateLevel = 5;
// Loss offers made in this level; the first loss of a level gets one.
constexpr const char* kOffersKey = "GAME_RESURRECTION";
// The host's reward for a video revive lands a moment after the video.
constexpr const char* kLateRevive = "lateGameResurrection1";
constexpr float kLateReviveDelay = 1.f;

void playEffect(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

// The exact catalogue row: an unknown key gives no goal animation.
template <typename Row>
std::string animationOfKey(const std::vector<Row>& rows, const std::string& key) {
    for (const Row& row : rows) {
        if (row.key == key) return row.animationName;
    }
    return std::string();
}

// Guards the board lookups: a null bubble, or one whose row and column lie outside the grid, is no
// goal item.
bool hasValidCell(const Bubbles* bubble) {
    return bubble && LevelPapasData::isCellInGrid(bubble->getRowIndex(), bubble->getColumnIndex());
}

} // namespace

void LevelEnd::readGoal(const LevelPapasData& data, int level) {
    // A missing entry costs only the picture and its scale; type and number come from the level
    // data, so the level can still be played.
    if (const GOALMAP* goal = UiConfig::getInstance()->findGoalMap(data.goalKey)) {
        goalMap_ = *goal;
    } else {
        engine::Log::warning(formatString("level %d: no goal entry for '%s' in the UI configuration", level,
                                          data.goalKey.c_str()));
    }
    goalType_ = data.levelType;
    // Needs goalType_ set just above, since the type selects which catalogue is searched.
    readGoalArmature(data.goalKey, level);
    goalNumber_ = data.goalNumber;
    // Filled after the lookups, so that both records carry the same goal and picture.
    for (LevelOutcome* told : {&outcome_, &resultOutcome_}) {
        told->level = level;
        told->goal = {goalType_, goalNumber_, goalMap_.picpath, goalMap_.scal};
    }
}

void LevelEnd::readGoalArmature(const std::string& goalKey, int level) {
    switch (goalType_) {
    case kTileGoal: goalArmature_ = animationOfKey(DownVorod::SharedDownDate()->GetDownDate(), goalKey); break;
    case kBubbleGoal:
    case kGemGoal: goalArmature_ = animationOfKey(NewBData::SharedBubbleDate()->GetBubbleDate(), goalKey); break;
    // Other goal types have nothing to fly, so they leave before the warning.
    default: goalArmature_.clear(); return;
    }
    if (goalArmature_.empty()) {
        engine::Log::warning(formatString("level %d: goal key '%s' names no catalogue row; goal items will not fly",
                                          level, goalKey.c_str()));
    }
}

LevelEnd::Stage LevelEnd::getStage() const {
    // The decision is looked at before the completion flags. Those flags stay set for the rest of
    // the level, so testing them first would report a decided level as still completing.
    switch (outcome_.result) {
    case LevelOutcome::Result::Won:
    case LevelOutcome::Result::Lost: return Stage::Decided;
    case LevelOutcome::Result::LossOfferDue: return Stage::LossOffer;
    case LevelOutcome::Result::None: break;
    }
    return getLevelEnding() ? Stage::Completing : Stage::Playing;
}

// --- goal items

bool LevelEnd::isGoalBubble(const Bubbles* bubble) const {
    // The empty test keeps a goal without an animation from matching a bubble whose animation name
    // is empty too.
    return !goalArmature_.empty() && bubble->getData().animationName == goalArmature_;
}

void LevelEnd::sureRemoveBubble(Bubbles* bubble) {
    if (!hasValidCell(bubble)) return;
    bool counted = false;
    switch (goalType_) {
    case kTileGoal:
        // For a tile goal the bubble's own kind does not matter, only whether a tile lies under
        // its cell.
        counted = layer_.getMapLayer()->getDownObjectAt(bubble->getRowIndex(), bubble->getColumnIndex()) != nullptr;
        break;
    case kBubbleGoal: counted = isGoalBubble(bubble); break;
    // Gems the level file marks as placeholders are no goal.
    case kGemGoal: counted = bubble->getKind() == BubbleKind::Gem && bubble->getLevelCell().I == 0; break;
    default: break;
    }
    if (!counted) return;
    ++signGainGoal_;
    // With a goal of 5 the fifth counted item sets the flag. Later items leave it set, and
    // popStarNumber lowers the count without clearing it.
    if (signGainGoal_ == goalNumber_) isWin_ = true;
}

void LevelEnd::showRemoveBubble(Bubbles* bubble) {
    VorodMapLayer* board = layer_.getMapLayer();
    // No flight starts once the board is completed, so bubbles removed after that do not raise the
    // started count.
    if (board->getIsCompleted() || !hasValidCell(bubble) || goalArmature_.empty()) return;
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    engine::Vec2 start;
    switch (goalType_) {
    case kBubbleGoal:
        if (!isGoalBubble(bubble)) return;
        start = board->getPosByRowAndCol(row, col);
        break;
    case kGemGoal:
        if (bubble->getKind() != BubbleKind::Gem) return;
        playEffect("catsave");
        start = board->getPosByRowAndCol(row, col);
        break;
    case kTileGoal: {
        NewVorodDown* tile = board->getDownObjectAt(row, col);
        if (!tile) return;
        tile->playHit();
        start = tile->getPosition();
        break;
    }
    default: return;
    }
    // Raised before the launch, so that an arrival is compared with a count that already includes
    // its own flight.
    ++startedGainGoal_;
    const LevelHud& hud = layer_.getHud();
    // Board positions lack the shift of the board column on a wide screen, and the flight runs in
    // the layer. The target needs no shift, because getTargetPosition already answers in layer
    // coordinates.
    start.x += hud.wideScreenOffset();
    GoalItemFlight::launch(&layer_, goalArmature_, goalMap_, start, hud.getTargetPosition(), [this] { goalItemArrived(); });
}

void LevelEnd::goalItemArrived() {
    playEffect("collect");
    // A tile counts by what the board shows, not by arrivals.
    if (goalType_ == kBubbleGoal || goalType_ == kGemGoal) addGainGoalNumber(1);
    layer_.runAction(engine::Sequence::create(engine::DelayTime::create(kTileRecountDelay),
                                              engine::CallFunc::create([this] { recountTileGoal(); })));
}

void LevelEnd::addGainGoalNumber(int k) {
    gainGoalNum_ += k;
    if (gainGoalNum_ < 0) gainGoalNum_ = 0;
    // Tested before the goal number. With a goal of 10, 8 flights started and 7 landed when the
    // shots ran out, the next arrival makes 8 equal 8, asks for the offer and returns without
    // starting completion.
    if (usedGameOverButGoalArmFly_ && gainGoalNum_ == startedGainGoal_) {
        // The last item of a lost level landed: only the loss offer is asked again.
        usedGameOverButGoalArmFly_ = false;
        evaluateLossOffer();
        return;
    }
    // gameWin_ is set before the call and never cleared, so arrivals beyond the goal number do not
    // start the sequence again from here.
    if (gainGoalNum_ >= goalNumber_ && !gameWin_) {
        gameWin_ = true;
        startCompletion();
    }
}

void LevelEnd::recountTileGoal() {
    if (goalType_ != kTileGoal) return;
    const VorodMapLayer* board = layer_.getMapLayer();
    int uncovered = 0;
    for (const DOWNDATA& tile : layer_.getLevelData().tileList) {
        // With 12 tiles in the level file and 9 of their cells empty, the count becomes 9, however
        // many items have landed.
        if (!board->getBubbleAt(tile.x, tile.y)) ++uncovered;
    }
    gainGoalNum_ = uncovered;
    // Adding zero leaves the fresh count as it is but runs the goal and loss checks on it.
    addGainGoalNumber(0);
}

void LevelEnd::popStarNumber() {
    if (goalType_ != kTileGoal) return;
    // Both counts stop at zero here; the arrived count gets the same floor in addGainGoalNumber.
    if (signGainGoal_ > 0) --signGainGoal_;
    if (startedGainGoal_ > 0) --startedGainGoal_;
    addGainGoalNumber(-1);
}

void LevelEnd::lastShotFired() {
    // The rules are made after the launcher is connected.
    if (RemoveLogic* rules = layer_.getRemoveLogic()) rules->checkGameOver();
}

void LevelEnd::startCompletion() {
    if (RemoveLogic* rules = layer_.getRemoveLogic()) rules->completiong();
}

// --- the board at rest

void LevelEnd::gameOver() {
    // Enough flights are under way but not enough have landed, for instance 5 started and 3
    // arrived of 5. Returning before usedGameOver_ is set leaves the decision to the settle that
    // ends the completion sequence.
    if (!gameWin_ && startedGainGoal_ >= goalNumber_ && !useComplate_) {
        useComplate_ = true;
        startCompletion();
        return;
    }
    // Repeated settles stop here until openLossOffer or resumeWithNewShots clears the flag.
    if (usedGameOver_) return;
    usedGameOver_ = true;

    const int stars = layer_.getStarNum();
    // Must come before the decision, because decideGoalReached takes stars and score from
    // resultOutcome_.
    handOver(stars);
    // A tile goal is also reached by tiles that falling bubbles uncovered:
    // they count only in the recount, which set game_win and ran the completion.
    if (startedGainGoal_ >= goalNumber_ || signGainGoal_ >= goalNumber_ || gameWin_) {
        decideGoalReached();
        return;
    }
    if (layer_.getLaveBubbleNum() < 1) {
        handOverResult(false);
        // Set after handOverResult, which clears the missing part. The larger count is used
        // because decided removals may still be flying, while uncovered tiles may never have been
        // counted as removals: a goal of 10 with 8 decided and 7 arrived lacks 2.
        resultOutcome_.missing.goalItems = std::max(0, goalNumber_ - std::max(signGainGoal_, gainGoalNum_));
        if (signGainGoal_ != gainGoalNum_) usedGameOverButGoalArmFly_ = true;
        evaluateLossOffer();
    }
}

void LevelEnd::handOver(int stars) {
    GlobalData::sharedGlobalData()->setCurrentGainScoreandStar(layer_.getScore(), stars);
    resultOutcome_.score = layer_.getScore();
    resultOutcome_.stars = stars;
}

void LevelEnd::handOverResult(bool won) {
    GlobalData::sharedGlobalData()->setGameWin(won);
    resultOutcome_.result = won ? LevelOutcome::Result::Won : LevelOutcome::Result::Lost;
    // Drops what an earlier loss in the same level lacked, so a win after a revive does not show
    // it.
    resultOutcome_.missing = LevelOutcome::Missing();
}

void LevelEnd::decideGoalReached() {
    const int stars = resultOutcome_.stars;
    // Reaching the goal below the first star is a loss.
    if (stars >= 1) saveData(stars);
    handOverResult(stars >= 1);
    // With a first star at 3000 points and a score of 2400, 600 points are reported as missing.
    if (stars < 1) resultOutcome_.missing.points = std::max(0, layer_.getStarThreshold(1) - resultOutcome_.score);
    const int rateLevel = engine::SettingsStore::getInstance().getIntegerForKey(kRateLevelKey, kDefaultRateLevel);
    // With the default of 5, level 5 goes straight to its result and level 6 is the first to
    // prompt.
    const bool rating = rateLevel < layer_.getLevel();
    decide(stars >= 1 ? LevelOutcome::Result::Won : LevelOutcome::Result::Lost, stars,
           rating ? LevelOutcome::Dialog::RatingPrompt : LevelOutcome::Dialog::Result);
    if (rating) {
        // Without a prompt the level still ends in its result.
        if (!layer_.getDialogs().openRatingPrompt()) toWinlayer();
    } else {
        toWinlayer();
    }
}

void LevelEnd::toWinlayer() { layer_.getDialogs().openResult(resultOutcome_); }

void LevelEnd::saveData(int stars) {
    UserData* user = UserData::sharedUserData();
    const int level = layer_.getLevel();
    const int score = layer_.getScore();
    // Score and stars are compared separately, so the stored bests may come from different
    // attempts.
    if (score > user->GetLevelScore(level)) user->SetLevelScore(level, score);
    if (stars > user->GetLevelStarNum(level)) user->SetLevelStarNum(level, stars);
    const int levelFiles = UiConfig::getInstance()->getMaxConfigLevel(GlobalData::kLevelFileFormat);
    // Replaying an older level unlocks nothing: with level 12 as the highest unlocked, winning 7
    // changes nothing and winning 12 opens 13 if a file for 13 exists.
    if (user->GetUnlockLevel() == level && level < levelFiles) {
        user->SetUnlockLevel(level + 1, false);
        user->SetUnlockLevel(level + 1, true);
    }
}

// --- the loss offer and revive

void LevelEnd::evaluateLossOffer() {
    // Counts every evaluation, including one repeated by a late item that opens no new dialog.
    ++outcome_.lossOffers;
    // An offer already up stays the decision until it answers.
    decide(LevelOutcome::Result::LossOfferDue, layer_.getStarNum(), outcome_.dialog);
    setAddBubblePannelVisible(true);
}

void LevelEnd::setAddBubblePannelVisible(bool show) {
    const LevelOutcome::Dialog dialog = openLossOffer(show);
    // Nothing opened, so the decision and its dialog stay as they were.
    if (dialog == LevelOutcome::Dialog::None) return;
    outcome_.dialog = dialog;
    // A second loss in the level goes to the result at once.
    if (dialog == LevelOutcome::Dialog::Result) outcome_.result = LevelOutcome::Result::Lost;
    engine::Log::info(formatString("level %d: loss offer: %s", layer_.getLevel(), LevelOutcome::dialogName(dialog)));
}

LevelOutcome::Dialog LevelEnd::openLossOffer(bool show) {
    using Dialog = LevelOutcome::Dialog;
    LevelDialogs& dialogs = layer_.getDialogs();
    // Keeps a repeated request, such as the one from the last landing item, from putting a second
    // dialog over the first.
    if (dialogs.isEndDialogUp() || !show) return Dialog::None;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (store.getIntegerForKey(kOffersKey, 0) != 0) {
        toWinlayer();
        return Dialog::Result;
    }
    // Stored before a dialog is tried, so the level's offer is used up even if none can be opened.
    store.setIntegerForKey(kOffersKey, engine::SaturatingInt::add(store.getIntegerForKey(kOffersKey, 0), 1));
    usedGameOver_ = false;
    const uint32_t r = LossOfferChoice::draw();
    const bool rated = store.getBoolForKey("HAVE_RATE", false);
    if (LossOfferChoice::choose(rated, layer_.getLevel(), OpJni::callIsVideoReady(), r) ==
        LossOfferChoice::Dialog::RatingPrompt) {
        // If the prompt does not open, control falls through to the revive dialog.
        if (dialogs.openRatingPrompt()) return Dialog::RatingPrompt;
    }
    // The second callback reads resultOutcome_ when it is called, so the dialog gets the values of
    // that moment, not of its opening.
    if (dialogs.openRevive([this] { add3Bubble(false); }, [this] { return resultOutcome_; })) return Dialog::Revive;
    engine::Log::error(formatString("level %d: no revive offer could be opened; the result follows", layer_.getLevel()));
    toWinlayer();
    return Dialog::Result;
}

void LevelEnd::add3Bubble(bool free) {
    // The shots go in first, because resumeWithNewShots refreshes the display and the launcher
    // from the new number.
    layer_.addShots(kReviveShots);
    if (!free) {
        GlobalData* global = GlobalData::sharedGlobalData();
        global->SetUserGold(engine::SaturatingInt::subtract(global->GetUserGold(), kRevivePrice));
    }
    resumeWithNewShots();
}

void LevelEnd::GameResurrection() {
    // The prompt has to go before play resumes: while an end dialog is up, openLossOffer opens
    // nothing.
    layer_.getDialogs().removeEndPrompt();
    playEffect("buy");
    layer_.addShots(kReviveShots);
    resumeWithNewShots();
}

void LevelEnd::resumeWithNewShots() {
    // Takes no shot; it is called for the refresh that comes with a changed number.
    layer_.reduceBubble(0);
    layer_.getMapLayer()->getLauncher().initReadyBubble();
    // Lets the next settle decide again. lossOffers and the completion flags are kept, so getStage
    // returns to Playing only if completion has not started.
    usedGameOver_ = false;
    outcome_.result = LevelOutcome::Result::None;
    outcome_.dialog = LevelOutcome::Dialog::None;
}

void LevelEnd::lateGameResurrection() {
    // Once: a second reward while one is pending changes nothing.
    if (layer_.isScheduled(kLateRevive)) return;
    layer_.scheduleOnce([this](float) { GameResurrection(); }, kLateReviveDelay, kLateRevive);
}

// Writes only outcome_; the record for the result dialog is filled by handOver and handOverResult.
void LevelEnd::decide(LevelOutcome::Result result, int stars, LevelOutcome::Dialog dialog) {
    outcome_.result = result;
    outcome_.stars = stars;
    outcome_.dialog = dialog;
    engine::Log::info(formatString("level %d ended: %s (score %d)", layer_.getLevel(), outcome_.describe().c_str(),
                                   layer_.getScore()));
}
