/*
 * Ties the level's board to its HUD, score, shots and dialogs. The init method takes the boosts,
 * loads the level data, makes the board, and only then wires the parts that need them. After that
 * the scene drives the layer through update and the touch methods, while the board and rules
 * report shots, points and combos back to it. Those reports change the counters kept here, and the
 * HUD is refreshed from them each frame. Ways out of the level arrive as notifications and go
 * through the installed routes.
 */
#include "play/DizurevevLayer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "board/BottomGuanzi.h"
#include "board/ColourSymbols.h"
#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingInt.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/LayoutReader.h"
#include "play/DizurevevScene.h"
#include "play/LevelPictures.h"
#include "play/LevelRoutes.h"
#include "rules/RemoveLogic.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"

DizurevevLayer* DizurevevLayer::create(DizurevevScene* scene, b2World* world, int level) {
    return engine::createRef<DizurevevLayer>(scene, world, level);
}

// The order matters: the boosts and level data come before readLevelParameters, which adds them
// up, and the board comes before connectLauncher, which reaches the launcher through it.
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
        // Undoes the registration above, so the scene does not keep a pointer to a layer that
        // failed to build.
        if (scene_) scene_->setGameLayer(nullptr);
        return false;
    }
    addChild(board_);
    setTag(kTag);

    engine::SettingsStore::getInstance().setIntegerForKey("GAME_RESURRECTION", 0);
    hud_.build();
    LevelPictures::load(*UiConfig::getInstance(), levelData_->goalKey);
    const HudSkillBar& bar = hud_.getSkillBar();
    // Read from the bar only after the HUD is built; the skills then start from the three numbers
    // it holds.
    skills_.setSkillNumbers({bar.getSkillNumber(0), bar.getSkillNumber(1), bar.getSkillNumber(2)});
    readLevelParameters();
    registerObservers();
    connectLauncher();
    // Last: the scroller places the level and measures the top panel.
    board_->initLevelObjects([this](VorodMapLayer* board) {
        // Kept here as well as returned, so getRemoveLogic gives null until the board calls this.
        rules_ = RemoveLogic::create(board);
        return rules_;
    });
    hud_.refreshShow();
    return true;
}

// The launcher asks through these hooks instead of knowing the layer. They capture this layer and
// read its state at the time of the call, so an answer is not a copy from the time of wiring.
void DizurevevLayer::connectLauncher() {
    LauncherHooks hooks;
    hooks.isGameWin = [this] { return end_.isGameWin(); };
    hooks.reduceBubble = [this](int shots) { reduceBubble(shots); };
    hooks.getLaveBubbleNum = [this] { return getLaveBubbleNum(); };
    // A swap needs a shot left in the count and a goal still open; with 0 shots left it is refused
    // whatever the goal.
    hooks.canExchange = [this] { return ballNumber_ > 0 && end_.isGoalOpen(); };
    hooks.musicSwitchBubble = [this] { sounds_.musicSwitchBubble(); };
    hooks.checkGameOver = [this] { end_.lastShotFired(); };
    board_->getLauncher().setHooks(std::move(hooks));
}

DizurevevLayer::~DizurevevLayer() {
    // A HUD that never reached the screen still has its observers.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

// Pause and result dialogs send different messages for the same exits, so replay and levelMap are
// each made once and registered under several names. The observers are keyed by this layer, which
// lets a single call remove them all.
void DizurevevLayer::registerObservers() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    const auto replay = [this](engine::Ref*) { leaveBy([this](LevelRoutes& routes) { routes.replayLevel(level_); }); };
    const auto levelMap = [this](engine::Ref*) { leaveBy([](LevelRoutes& routes) { routes.gotoLevelMap(); }); };
    centre.addObserver(this, replay, "pause_replay_msg");
    centre.addObserver(this, levelMap, "pause_menu_msg");
    centre.addObserver(this, levelMap, "result_menu_msg");
    centre.addObserver(this, levelMap, "result_continue_msg");
    centre.addObserver(this, replay, "result_replay_msg");
    centre.addObserver(
        this, [this](engine::Ref*) { leaveBy([this](LevelRoutes& routes) { routes.goToNextLevel(level_); }); },
        "result_next_msg");
    // redisplayMainUi: the HUD after a purchase in the shop.
    centre.addObserver(this, [this](engine::Ref*) {
        dialogs_.forgetItemShop();
        hud_.refreshShow();
    }, "buy_xn_nnn_msg");
    // A phone that leaves the game for another app finds the level paused on return.
    centre.addObserver(this, [this](engine::Ref*) { dialogs_.pauseForBackground(); }, "app_background_msg");
    centre.addObserver(this, [this](engine::Ref*) {
        if (board_) ColourSymbols::refreshBoard(*board_);
        hud_.showGoalSymbol();
    }, ColourSymbols::kChangedMessage);
}

// All exits pass through here, so a missing route is handled in one place: it is logged and the
// level simply goes on.
void DizurevevLayer::leaveBy(const std::function<void(LevelRoutes&)>& way) {
    LevelRoutes* routes = LevelRoutes::installed();
    if (!routes) {
        engine::Log::warning(engine::formatString("level %d: no way out of the level is installed; it stays", level_));
        return;
    }
    way(*routes);
}

void DizurevevLayer::onExit() {
    // Comes first so that messages sent while the screen is torn down no longer reach this layer.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::LayoutReader::getInstance().purge();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Layer::onExit();
}

// Needs levelData_ and the boosts to be set already. The sums saturate instead of wrapping: 30
// shots in the file, 2 gift bubbles and the extra-shots boost give 30 + 2 + 5 = 37.
void DizurevevLayer::readLevelParameters() {
    const LevelPapasData& data = *levelData_;
    end_.readGoal(data, level_);
    star1_ = data.star1;
    star2_ = data.star2;
    star3_ = data.star3;
    hud_.getStarProgress().setThresholds(star1_, star2_, star3_);
    ballNumber_ = engine::SaturatingInt::add(
        engine::SaturatingInt::add(data.ballNumber, GlobalData::sharedGlobalData()->getGiftBubbleNum()),
        extraShotsBoost_ ? kExtraShotsBoost : 0);
}

int DizurevevLayer::getStarThreshold(int star) const {
    switch (star) {
    case 1: return star1_;
    case 2: return star2_;
    case 3: return star3_;
    default: return 0;
    }
}

// Tested from the highest threshold down, so the first match is the best one. With thresholds
// 1000, 2000 and 3000, a score of 2000 gives 2 and 1999 gives 1. This relies on the thresholds
// rising.
int DizurevevLayer::getStarNum() const {
    if (score_ >= star3_) return 3;
    if (score_ >= star2_) return 2;
    if (score_ >= star1_) return 1;
    return 0;
}

engine::Size DizurevevLayer::getUpPannelSize() const { return hud_.getUpPannelSize(); }

void DizurevevLayer::update(float dt) {
    // The board moves first, so the readiness test and the HUD below see this frame's state and
    // not the last one's.
    board_->update(dt);
    if (!allInited_ && board_->getIsReadyForPlay()) {
        // Latched before the call, so the tutorial is asked for once in the life of the layer.
        allInited_ = true;
        dialogs_.addTutorialIfAny();
    }
    hud_.refreshShow();
}

// The board's answer is returned as it is, so the board decides whether the touch is taken.
bool DizurevevLayer::onTouchBegan(engine::Touch* touch) { return board_->onTouchBegan(touch); }
void DizurevevLayer::onTouchMoved(engine::Touch* touch) { board_->onTouchMoved(touch); }
void DizurevevLayer::onTouchEnded(engine::Touch* touch) { board_->onTouchEnded(touch); }
void DizurevevLayer::onTouchCancelled(engine::Touch* touch) { board_->onTouchCancelled(touch); }

void DizurevevLayer::reduceBubble(int n) {
    end_.recountTileGoal();
    skills_.cleanUseSkillFlag();
    engine::NotificationCenter::getInstance().postNotification("shoot_the_first_bubble");
    SoundControl::sharedSoundControl()->playEffect("shoot");
    // The count stops at zero: with 2 shots left, using 3 gives -1, which becomes 0. It must
    // change before the next line, which shows it.
    ballNumber_ = std::max(0, engine::SaturatingInt::add(ballNumber_, -n));
    hud_.showShotsLeft();
}

void DizurevevLayer::useMaoQiuTool() {
    if (maoQiuToolUsed_) return;
    // Set before the other checks, so the one chance is spent even without the boost or when no
    // jars are found; a later call does nothing.
    maoQiuToolUsed_ = true;
    if (!furBallBoost_) return;
    BottomGuanzi* jars = board_->getBottomGuanzi();
    if (!jars) {
        engine::Log::warning("level screen: the fur-ball boost found no jars");
        return;
    }
    for (int i = 0; i < kFurBallBoostCount; ++i) jars->addMaoQiu();
}

// Worked through for 10 points: with a combo of 3 and the double-points boost, 10 x 3 x 2 = 60 is
// added. A combo of 0 is skipped rather than multiplied in, so the points keep their base value.
// Each step saturates, so a huge score stays at the limit instead of turning negative.
void DizurevevLayer::addScore(int points, const engine::Vec2& position, Bubbles*) {
    int gained = points;
    if (comboMultiplier_ > 0) gained = engine::SaturatingInt::multiply(gained, comboMultiplier_);
    if (doublePointsBoost_) gained = engine::SaturatingInt::multiply(gained, 2);
    score_ = engine::SaturatingInt::add(score_, gained);
    // The label shows what the score gained, multipliers included.
    hud_.makeScoreLabel(gained, position, false);
}

// Neither the combo nor the double-points boost is applied here. The last argument is what sets
// this label apart from the one in addScore.
void DizurevevLayer::addBigScore(int points, const engine::Vec2& position) {
    score_ = engine::SaturatingInt::add(score_, points);
    hud_.makeScoreLabel(points, position, true);
}

// The count is stored as the multiplier for every addScore that follows, until the next call
// replaces it. Points meant to gain from a new count must therefore be added after this.
void DizurevevLayer::gameComb(int count) {
    comboMultiplier_ = count;
    // Tested for equality, so a run that goes on to 6 or 7 does not repeat the sound.
    if (count == 5) SoundControl::sharedSoundControl()->playEffect("5combo");
    hud_.getComboPresenter().present(count);
}

void DizurevevLayer::keyBackClicked() { dialogs_.keyBackClicked(); }
void DizurevevLayer::refreshGold() { dialogs_.refreshGold(); }
