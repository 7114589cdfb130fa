#include "play/DizurevevLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/BottomGuanzi.h"
#include "board/Bubbles.h"
#include "board/ColourSymbols.h"
#include "board/NewVorodDown.h"
#include "board/VorodMapLayer.h"
#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/SoundControl.h"
#include "content/UiConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingInt.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/LayoutReader.h"
#include "host/MobClickCpp.h"
#include "play/DizurevevScene.h"
#include "play/GoalItemFlight.h"
#include "play/LevelNavigator.h"
#include "rules/RemoveLogic.h"
#include "save/GlobalData.h"
#include "save/UserData.h"

using engine::formatString;

namespace {

// An arrived goal item lets its tile settle before the tiles are counted.
constexpr float kTileRecountDelay = 0.1f;
// The rating prompt comes before the result dialog past this level.
constexpr const char* kRateLevelKey = "HAVE_RATE_LEVEL";
// The host's reward for a video revive lands a moment after the video.
constexpr const char* kLateRevive = "lateGameResurrection1";
constexpr float kLateReviveDelay = 1.f;
constexpr int kDefaultRateLevel = 5;

// The exact catalogue row: an unknown key gives no goal animation.
template <typename Row>
std::string animationOfKey(const std::vector<Row>& rows, const std::string& key) {
    for (const Row& row : rows) {
        if (row.key == key) return row.animationName;
    }
    return std::string();
}

} // namespace

DizurevevLayer* DizurevevLayer::create(DizurevevScene* scene, b2World* world, int level) {
    return engine::createRef<DizurevevLayer>(scene, world, level);
}

bool DizurevevLayer::init(DizurevevScene* scene, b2World* world, int level) {
    if (!engine::Layer::init()) return false;
    scene_ = scene;
    world_ = world;
    level_ = level;

    // The boosts are handed out once; whatever this level does not take is gone.
    GlobalData* global = GlobalData::sharedGlobalData();
    global->getSlectedUiSkill(furBallBoost_, extraShotsBoost_, doublePointsBoost_);
    global->setfreeFuhuo(false);

    // The one place the level file is read; the board and this layer take
    // it from here.
    LevelPapasData* data = LevelPapasData::getInstance();
    data->InitLveleData(level);
    levelData_ = data;

    // The scene's other parts find this layer through it from the start.
    if (scene_) scene_->setGameLayer(this);
    board_ = VorodMapLayer::create(level, *levelData_, this, world);
    if (!board_) {
        if (scene_) scene_->setGameLayer(nullptr);
        return false;
    }
    addChild(board_);
    setTag(kTag);

    engine::SettingsStore::getInstance().setIntegerForKey("GAME_RESURRECTION", 0);
    hud_.build();
    const HudSkillBar& bar = hud_.getSkillBar();
    skills_.setSkillNumbers({bar.getSkillNumber(0), bar.getSkillNumber(1), bar.getSkillNumber(2)});
    readLevelParameters();
    registerObservers();
    connectLauncher();
    // Last: the scroller places the level and measures the top panel.
    board_->initLevelObjects([this](VorodMapLayer* board) {
        rules_ = RemoveLogic::create(board);
        return rules_;
    });
    refreshShow();
    return true;
}

void DizurevevLayer::connectLauncher() {
    LauncherHooks hooks;
    hooks.isGameWin = [this] { return isGameWin(); };
    hooks.reduceBubble = [this](int shots) { reduceBubble(shots); };
    hooks.getLaveBubbleNum = [this] { return getLaveBubbleNum(); };
    hooks.canExchange = [this] { return ballNumber_ > 0 && gainGoalNum_ < goalNumber_; };
    hooks.musicSwitchBubble = [this] { musicSwitchBubble(); };
    // The rules are made after the launcher is connected.
    hooks.checkGameOver = [this] {
        if (rules_) rules_->checkGameOver();
    };
    board_->setLauncherHooks(std::move(hooks));
}

DizurevevLayer::~DizurevevLayer() {
    // A HUD that never reached the screen still has its observers.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

void DizurevevLayer::registerObservers() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    const auto replay = [this](engine::Ref*) { replayGameMainUi(); };
    const auto levelMap = [this](engine::Ref*) { gotoLevelScrollLayer(); };
    centre.addObserver(this, replay, "pause_replay_msg");
    centre.addObserver(this, levelMap, "pause_menu_msg");
    centre.addObserver(this, levelMap, "result_menu_msg");
    centre.addObserver(this, levelMap, "result_continue_msg");
    centre.addObserver(this, replay, "result_replay_msg");
    centre.addObserver(this, [this](engine::Ref*) { goToNextLevel(); }, "result_next_msg");
    centre.addObserver(this, [this](engine::Ref*) {
        dialogs_.forgetItemShop();
        redisplayMainUi();
    }, "buy_xn_nnn_msg");
    centre.addObserver(this, [this](engine::Ref*) {
        if (board_) ColourSymbols::refreshBoard(*board_);
        hud_.showGoalSymbol();
    }, ColourSymbols::kChangedMessage);
}

void DizurevevLayer::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::LayoutReader::getInstance().purge();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Layer::onExit();
}

void DizurevevLayer::readLevelParameters() {
    const LevelPapasData& data = *levelData_;
    if (const GOALMAP* goal = UiConfig::getInstance()->findGoalMap(data.goalKey)) {
        goalMap_ = *goal;
    } else {
        engine::Log::warning(formatString("level %d: no goal entry for '%s' in the UI configuration", level_,
                                          data.goalKey.c_str()));
    }
    goalType_ = data.levelType;
    readGoalArmature(data.goalKey);
    goalNumber_ = data.goalNumber;
    star1_ = data.star1;
    star2_ = data.star2;
    star3_ = data.star3;
    hud_.getStarProgress().setThresholds(star1_, star2_, star3_);
    ballNumber_ = engine::SaturatingInt::add(
        engine::SaturatingInt::add(data.ballNumber, GlobalData::sharedGlobalData()->getGiftBubbleNum()),
        extraShotsBoost_ ? kExtraShotsBoost : 0);
}

void DizurevevLayer::readGoalArmature(const std::string& goalKey) {
    switch (goalType_) {
    case kTileGoal: goalArmature_ = animationOfKey(DownVorod::SharedDownDate()->GetDownDate(), goalKey); break;
    case kBubbleGoal:
    case kGemGoal: goalArmature_ = animationOfKey(NewBData::SharedBubbleDate()->GetBubbleDate(), goalKey); break;
    default: goalArmature_.clear(); return;
    }
    if (goalArmature_.empty()) {
        engine::Log::warning(formatString("level %d: goal key '%s' names no catalogue row; goal items will not fly",
                                          level_, goalKey.c_str()));
    }
}

int DizurevevLayer::getStarThreshold(int star) const {
    switch (star) {
    case 1: return star1_;
    case 2: return star2_;
    case 3: return star3_;
    default: return 0;
    }
}

int DizurevevLayer::getStarNum() const {
    if (score_ >= star3_) return 3;
    if (score_ >= star2_) return 2;
    if (score_ >= star1_) return 1;
    return 0;
}

engine::Size DizurevevLayer::getUpPannelSize() const { return hud_.getUpPannelSize(); }

void DizurevevLayer::update(float dt) {
    board_->update(dt);
    if (!allInited_ && board_->getIsReadyForPlay()) {
        allInited_ = true;
        dialogs_.addTutorialIfAny();
    }
    refreshShow();
}

bool DizurevevLayer::onTouchBegan(engine::Touch* touch) { return board_->onTouchBegan(touch); }
void DizurevevLayer::onTouchMoved(engine::Touch* touch) { board_->onTouchMoved(touch); }
void DizurevevLayer::onTouchEnded(engine::Touch* touch) { board_->onTouchEnded(touch); }
void DizurevevLayer::onTouchCancelled(engine::Touch* touch) { board_->onTouchCancelled(touch); }

void DizurevevLayer::reduceBubble(int n) {
    recountTileGoal();
    cleanUseSkillFlag();
    engine::NotificationCenter::getInstance().postNotification("shoot_the_first_bubble");
    playEffect("shoot");
    ballNumber_ = std::max(0, engine::SaturatingInt::add(ballNumber_, -n));
    hud_.showShotsLeft();
}

void DizurevevLayer::useMaoQiuTool() {
    if (maoQiuToolUsed_) return;
    maoQiuToolUsed_ = true;
    if (!furBallBoost_) return;
    BottomGuanzi* jars = board_->getBottomGuanzi();
    if (!jars) {
        engine::Log::warning("level screen: the fur-ball boost found no jars");
        return;
    }
    for (int i = 0; i < kFurBallBoostCount; ++i) jars->addMaoQiu();
}

void DizurevevLayer::addScore(int points, const engine::Vec2& position, Bubbles*) {
    int gained = points;
    if (comboMultiplier_ > 0) gained = engine::SaturatingInt::multiply(gained, comboMultiplier_);
    if (doublePointsBoost_) gained = engine::SaturatingInt::multiply(gained, 2);
    score_ = engine::SaturatingInt::add(score_, gained);
    // The label shows what the score gained, multipliers included.
    makeScoreLabel(gained, position, false);
}

void DizurevevLayer::addBigScore(int points, const engine::Vec2& position) {
    score_ = engine::SaturatingInt::add(score_, points);
    makeScoreLabel(points, position, true);
}

void DizurevevLayer::gameComb(int count) {
    comboMultiplier_ = count;
    if (count == 5) playEffect("5combo");
    hud_.getComboPresenter().present(count);
}

void DizurevevLayer::playEffect(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

void DizurevevLayer::musicBubbleRemove() { playEffect("eliminate"); }
void DizurevevLayer::musicShotNotRemove() { playEffect("noeliminate"); }
void DizurevevLayer::musicBubbleDownToBucket() { playEffect("b_drop_green"); }
void DizurevevLayer::musicCollodeBucket() { playEffect("canhit"); }
void DizurevevLayer::musicCollideMao() { playEffect("b_hit_maoqiu1"); }
void DizurevevLayer::musicShotLaveBubble() { playEffect("bonus"); }
void DizurevevLayer::musicGemBreak() { playEffect("gembreak"); }
void DizurevevLayer::musicRockRemove() { playEffect("rock"); }
void DizurevevLayer::musicLightBubbleSpark() { playEffect("lightning"); }
void DizurevevLayer::musicBlackHoleBlast() { playEffect("blackhole"); }

void DizurevevLayer::musicBombExplode() {
    playEffect("bomb");
    umeng::MobClickCpp::event("prop_bomb", "prop_bomb", 1);
}

void DizurevevLayer::musicFlameBubble() {
    playEffect("fire");
    umeng::MobClickCpp::event("prop_fire", "prop_fire", 1);
}

void DizurevevLayer::musicCaiqiuBubble() {
    playEffect("item_color");
    umeng::MobClickCpp::event("prop_rainbow", "prop_rainbow", 1);
}

void DizurevevLayer::musicBubbleHitWall() { playEffect("wallhit"); }
void DizurevevLayer::musicSwitchBubble() { playEffect("switch"); }
void DizurevevLayer::musicComplete() { playEffect("complete"); }
void DizurevevLayer::musicFireEndBubbleSpark() { playEffect("fire_end"); }
void DizurevevLayer::musicStarBegin() { playEffect("starbegin"); }

// --- goal progress

namespace {

bool hasValidCell(const Bubbles* bubble) {
    return bubble && LevelPapasData::isCellInGrid(bubble->getRowIndex(), bubble->getColumnIndex());
}

} // namespace

bool DizurevevLayer::isGoalBubble(const Bubbles* bubble) const {
    return !goalArmature_.empty() && bubble->getData().animationName == goalArmature_;
}

void DizurevevLayer::sureRemoveBubble(Bubbles* bubble) {
    if (!hasValidCell(bubble)) return;
    bool counted = false;
    switch (goalType_) {
    case kTileGoal:
        counted = board_->getDownObjectAt(bubble->getRowIndex(), bubble->getColumnIndex()) != nullptr;
        break;
    case kBubbleGoal: counted = isGoalBubble(bubble); break;
    // Gems the level file marks as placeholders are no goal.
    case kGemGoal: counted = bubble->getKind() == BubbleKind::Gem && bubble->getLevelCell().I == 0; break;
    default: break;
    }
    if (!counted) return;
    ++signGainGoal_;
    if (signGainGoal_ == goalNumber_) isWin_ = true;
}

void DizurevevLayer::showRemoveBubble(Bubbles* bubble) {
    if (board_->getIsCompleted() || !hasValidCell(bubble) || goalArmature_.empty()) return;
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    engine::Vec2 start;
    switch (goalType_) {
    case kBubbleGoal:
        if (!isGoalBubble(bubble)) return;
        start = board_->getPosByRowAndCol(row, col);
        break;
    case kGemGoal:
        if (bubble->getKind() != BubbleKind::Gem) return;
        playEffect("catsave");
        start = board_->getPosByRowAndCol(row, col);
        break;
    case kTileGoal: {
        NewVorodDown* tile = board_->getDownObjectAt(row, col);
        if (!tile) return;
        tile->playHit();
        start = tile->getPosition();
        break;
    }
    default: return;
    }
    ++startedGainGoal_;
    start.x += hud_.wideScreenOffset();
    GoalItemFlight::launch(this, goalArmature_, goalMap_, start, hud_.getTargetPosition(), [this] { goalItemArrived(); });
}

void DizurevevLayer::goalItemArrived() {
    playEffect("collect");
    // A tile counts by what the board shows, not by arrivals.
    if (goalType_ == kBubbleGoal || goalType_ == kGemGoal) addGainGoalNumber(1);
    runAction(engine::Sequence::create(engine::DelayTime::create(kTileRecountDelay),
                                       engine::CallFunc::create([this] { recountTileGoal(); })));
}

void DizurevevLayer::addGainGoalNumber(int k) {
    gainGoalNum_ += k;
    if (gainGoalNum_ < 0) gainGoalNum_ = 0;
    if (usedGameOverButGoalArmFly_ && gainGoalNum_ == startedGainGoal_) {
        // The last item of a lost level landed: only the loss offer is asked again.
        usedGameOverButGoalArmFly_ = false;
        evaluateLossOffer();
        return;
    }
    if (gainGoalNum_ >= goalNumber_ && !gameWin_) {
        gameWin_ = true;
        levelEnding_ = true;
        startCompletion();
    }
}

void DizurevevLayer::recountTileGoal() {
    if (goalType_ != kTileGoal) return;
    int uncovered = 0;
    for (const DOWNDATA& tile : levelData_->tileList) {
        if (!board_->getBubbleAt(tile.x, tile.y)) ++uncovered;
    }
    gainGoalNum_ = uncovered;
    addGainGoalNumber(0);
}

void DizurevevLayer::popStarNumber() {
    if (goalType_ != kTileGoal) return;
    if (signGainGoal_ > 0) --signGainGoal_;
    if (startedGainGoal_ > 0) --startedGainGoal_;
    addGainGoalNumber(-1);
}

void DizurevevLayer::startCompletion() {
    if (rules_) rules_->completiong();
}

// --- end of the level

void DizurevevLayer::gameOver() {
    if (!gameWin_ && startedGainGoal_ >= goalNumber_ && !useComplate_) {
        useComplate_ = true;
        levelEnding_ = true;
        startCompletion();
        return;
    }
    if (usedGameOver_) return;
    usedGameOver_ = true;

    const int stars = getStarNum();
    GlobalData* global = GlobalData::sharedGlobalData();
    global->setCurrentGainScoreandStar(score_, stars);
    // A tile goal is also reached by tiles that falling bubbles uncovered:
    // they count only in the recount, which set game_win and ran the completion.
    if (startedGainGoal_ >= goalNumber_ || signGainGoal_ >= goalNumber_ || gameWin_) {
        // Reaching the goal below the first star is a loss.
        if (stars >= 1) saveData(stars);
        global->setGameWin(stars >= 1);
        const int rateLevel = engine::SettingsStore::getInstance().getIntegerForKey(kRateLevelKey, kDefaultRateLevel);
        const bool rating = rateLevel < level_;
        decide(stars >= 1 ? LevelOutcome::Result::Won : LevelOutcome::Result::Lost, stars,
               rating ? LevelOutcome::Dialog::RatingPrompt : LevelOutcome::Dialog::Result);
        rating ? dialogs_.toRatingPrompt() : dialogs_.toWinlayer();
        return;
    }
    if (ballNumber_ < 1) {
        global->setGameWin(false);
        if (signGainGoal_ != gainGoalNum_) usedGameOverButGoalArmFly_ = true;
        evaluateLossOffer();
    }
}

void DizurevevLayer::evaluateLossOffer() {
    ++outcome_.lossOffers;
    // An offer already up stays the decision until it answers.
    decide(LevelOutcome::Result::LossOfferDue, getStarNum(), outcome_.dialog);
    setAddBubblePannelVisible(true);
}

void DizurevevLayer::setAddBubblePannelVisible(bool show) {
    const LevelOutcome::Dialog dialog = dialogs_.setAddBubblePannelVisible(show);
    if (dialog == LevelOutcome::Dialog::None) return;
    outcome_.dialog = dialog;
    // A second loss in the level goes to the result at once.
    if (dialog == LevelOutcome::Dialog::Result) outcome_.result = LevelOutcome::Result::Lost;
    engine::Log::info(formatString("level %d: loss offer: %s", level_, LevelOutcome::dialogName(dialog)));
}

void DizurevevLayer::add3Bubble(bool free) {
    ballNumber_ = engine::SaturatingInt::add(ballNumber_, kReviveShots);
    if (!free) {
        GlobalData* global = GlobalData::sharedGlobalData();
        global->SetUserGold(engine::SaturatingInt::subtract(global->GetUserGold(), kRevivePrice));
    }
    resumeWithNewShots();
}

void DizurevevLayer::GameResurrection() {
    dialogs_.removeEndPrompt();
    playEffect("buy");
    ballNumber_ = engine::SaturatingInt::add(ballNumber_, kReviveShots);
    resumeWithNewShots();
}

void DizurevevLayer::resumeWithNewShots() {
    reduceBubble(0);
    board_->initReadyBubble();
    usedGameOver_ = false;
    outcome_.result = LevelOutcome::Result::None;
    outcome_.dialog = LevelOutcome::Dialog::None;
}

void DizurevevLayer::lateGameResurrection() {
    // Once: a second reward while one is pending changes nothing.
    if (isScheduled(kLateRevive)) return;
    scheduleOnce([this](float) { GameResurrection(); }, kLateReviveDelay, kLateRevive);
}

void DizurevevLayer::decide(LevelOutcome::Result result, int stars, LevelOutcome::Dialog dialog) {
    outcome_.result = result;
    outcome_.stars = stars;
    outcome_.dialog = dialog;
    engine::Log::info(formatString("level %d ended: %s (score %d)", level_, outcome_.describe().c_str(), score_));
}

void DizurevevLayer::saveData(int stars) {
    UserData* user = UserData::sharedUserData();
    const int level = level_;
    if (score_ > user->GetLevelScore(level)) user->SetLevelScore(level, score_);
    if (stars > user->GetLevelStarNum(level)) user->SetLevelStarNum(level, stars);
    const int levelFiles = UiConfig::getInstance()->getMaxConfigLevel(GlobalData::kLevelFileFormat);
    if (user->GetUnlockLevel() == level && level < levelFiles) {
        user->SetUnlockLevel(level + 1, false);
        user->SetUnlockLevel(level + 1, true);
    }
}

// --- leaving the level

void DizurevevLayer::keyBackClicked() { dialogs_.keyBackClicked(); }
void DizurevevLayer::refreshGold() { dialogs_.refreshGold(); }

void DizurevevLayer::replayGameMainUi() { LevelNavigator::replayLevel(level_); }
void DizurevevLayer::gotoLevelScrollLayer() { LevelNavigator::gotoLevelMap(); }
void DizurevevLayer::goToNextLevel() { LevelNavigator::goToNextLevel(level_); }
