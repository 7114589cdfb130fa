#include "play/DizurevevLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/BottomGuanzi.h"
#include "board/Bubbles.h"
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
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "host/MobClickCpp.h"
#include "play/DizurevevScene.h"
#include "play/GoalItemFlight.h"
#include "play/LevelNavigator.h"
#include "play/ScoreLabelMaker.h"
#include "rules/RemoveLogic.h"
#include "save/GlobalData.h"
#include "save/UserData.h"

using engine::formatString;

namespace {

// Launcher slot beside which the shots-left number stands.
constexpr int kShotsLabelSlot = 10;
// An arrived goal item lets its tile settle before the tiles are counted.
constexpr float kTileRecountDelay = 0.1f;
// The HUD buttons ask for touches before the level scene (priority 0).
constexpr int kUiTouchPriority = -1;
// The rating prompt comes before the result dialog past this level.
constexpr const char* kRateLevelKey = "HAVE_RATE_LEVEL";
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

    // The board's parts look the HUD up through the scene while they are built.
    if (scene_) scene_->setGameLayer(this);
    board_ = VorodMapLayer::create(level, scene, world);
    if (!board_) {
        if (scene_) scene_->setGameLayer(nullptr);
        return false;
    }
    addChild(board_);
    setTag(kTag);

    engine::SettingsStore::getInstance().setIntegerForKey("GAME_RESURRECTION", 0);
    buildWidgets();
    readLevelParameters();
    registerObservers();
    connectLauncher();
    // Last: the scroller places the level and measures the top panel.
    board_->initLevelObjects();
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
        if (RemoveLogic* rules = board_->getRemoveLogic()) rules->checkGameOver();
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
    centre.addObserver(this, [this](engine::Ref*) { redisplayMainUi(); }, "buy_xn_nnn_msg");
}

void DizurevevLayer::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::LayoutReader::getInstance().purge();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Layer::onExit();
}

void DizurevevLayer::buildWidgets() {
    uiLayer_ = engine::UILayer::create();
    uiLayer_->setTouchPriority(kUiTouchPriority);
    uiLayer_->setSwallowsTouches(true);
    uiLayer_->setPositionX(wideScreenOffset());
    addChild(uiLayer_, kUiZOrder);
    if (engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(kLayoutFile)) {
        HudWidgets::pinUpperHalfToTop(root, engine::Director::getInstance().getVisibleSize().height);
        uiLayer_->addWidget(root);
    }
    widgets_ = HudWidgets::find(uiLayer_);
    for (engine::Widget* mark : widgets_.starMarks) {
        if (mark) mark->setVisible(false);
    }
    stars_.build(widgets_.starHosts, widgets_.progressBar);
    skills_.build(widgets_, *UiConfig::getInstance());
    showFixedTexts();
    listenToButtons();
    replaceComboBoneWithLabel();
    createShotsLabel();
}

void DizurevevLayer::showFixedTexts() {
    const UiConfig& config = *UiConfig::getInstance();
    HudWidgets::setText(widgets_.add5Price, std::to_string(config.mainAdd5.goldnumber));
    const MAINLVPARAM& look = config.mainLvParam;
    if (auto* caption = dynamic_cast<engine::Label*>(widgets_.levelCaption)) {
        caption->setFontName(look.fonttype);
        caption->setFontSize(static_cast<float>(look.fontsize));
        caption->setColor(engine::Color3B(static_cast<uint8_t>(look.colorr), static_cast<uint8_t>(look.colorg),
                                          static_cast<uint8_t>(look.colorb)));
    }
    HudWidgets::setText(widgets_.levelCaption, formatString("LV.%d", level_));
}

void DizurevevLayer::listenToButtons() {
    const auto listen = [](engine::Widget* widget, engine::Widget::TouchEventListener listener) {
        if (!widget) return;
        widget->setTouchEnabled(true);
        widget->addTouchEventListener(std::move(listener));
    };
    const auto button = [this](engine::Widget* sender, engine::TouchEventType type) { mainBtCallback(sender, type); };
    const auto skill = [this](engine::Widget* sender, engine::TouchEventType type) {
        mainUseSkillCallback(sender, type);
    };
    listen(widgets_.pauseButton, button);
    for (engine::Widget* buy : widgets_.buyButtons) listen(buy, button);
    for (engine::Widget* icon : widgets_.skillIcons) listen(icon, skill);
}

void DizurevevLayer::mainBtCallback(engine::Widget* widget, engine::TouchEventType event) {
    scaleAction(event, widget);
    if (event != engine::TouchEventType::Ended || !widget) return;
    // The pause dialog and the item shop are not built yet.
    if (widget->getTag() == HudWidgets::kPauseTag) {
        engine::Log::info(formatString("level %d: pause button pressed", level_));
        return;
    }
    for (int slot = 0; slot < HudWidgets::kSlots; ++slot) {
        if (widget->getTag() == HudWidgets::kBuyTags[slot]) {
            engine::Log::info(formatString("level %d: buy button of skill %d pressed", level_,
                                           skills_.getSkillNumber(slot)));
        }
    }
}

void DizurevevLayer::mainUseSkillCallback(engine::Widget* widget, engine::TouchEventType event) {
    scaleAction(event, widget);
    if (event != engine::TouchEventType::Ended || !widget) return;
    // Arming a skill comes with the in-level skills.
    for (int slot = 0; slot < HudWidgets::kSlots; ++slot) {
        if (widget->getTag() == HudWidgets::kSkillTags[slot]) {
            engine::Log::info(formatString("level %d: skill %d pressed", level_, skills_.getSkillNumber(slot)));
        }
    }
}

void DizurevevLayer::replaceComboBoneWithLabel() {
    combo_.build(*UiConfig::getInstance(), this, scene_ ? scene_->getEffectContainer() : nullptr,
                 engine::Director::getInstance().getVisibleSize());
}

void DizurevevLayer::refreshGold() {
    // The end-of-level dialogs that show coins are not built yet.
    if (getChildByTag(kEndPromptTag)) engine::Log::info(formatString("level %d: coins credited", level_));
}

void DizurevevLayer::createShotsLabel() {
    const LAVEBUBBLEPARAM& look = UiConfig::getInstance()->laveBubbleParam;
    shotsLabel_ = engine::LabelAtlas::create("0 ", look.atlaspng, look.width, look.height, '0');
    shotsLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    shotsLabel_->setScale(look.scal);
    shotsLabel_->setPosition(board_->getReadyPos(kShotsLabelSlot));
    board_->addChild(shotsLabel_);
}

void DizurevevLayer::readLevelParameters() {
    const LevelPapasData& data = *LevelPapasData::getInstance();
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
    stars_.setThresholds(star1_, star2_, star3_);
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

void DizurevevLayer::update(float dt) {
    board_->update(dt);
    if (!allInited_ && board_->getIsReadyForPlay()) {
        // The tutorial overlay of the first levels joins here with the HUD.
        allInited_ = true;
    }
    refreshShow();
}

void DizurevevLayer::refreshShow() {
    setScoreString(score_);
    setStarShow();
    setGoalState();
    showGoalIcon();
    skills_.refresh();
    shotsLabel_->setString(std::to_string(ballNumber_));
}

void DizurevevLayer::setScoreString(int score) { HudWidgets::setText(widgets_.score, std::to_string(score)); }

void DizurevevLayer::setGoalState() {
    HudWidgets::setText(widgets_.goalCounter, formatString("%d:%d", gainGoalNum_, goalNumber_));
}

void DizurevevLayer::setStarShow() { stars_.show(score_); }

void DizurevevLayer::showGoalIcon() {
    auto* icon = dynamic_cast<engine::ImageView*>(widgets_.goalIcon);
    if (!icon || (goalIconShown_ && goalIconPicture_ == goalMap_.picpath)) return;
    goalIconShown_ = true;
    goalIconPicture_ = goalMap_.picpath;
    icon->loadTexture(goalIconPicture_);
    icon->setScale(goalMap_.scal);
}

void DizurevevLayer::makeScoreLabel(int points, const engine::Vec2& position, bool big) {
    ScoreLabelMaker::make(this, points, position, big, wideScreenOffset());
}

bool DizurevevLayer::onTouchBegan(engine::Touch* touch) { return board_->onTouchBegan(touch); }
void DizurevevLayer::onTouchMoved(engine::Touch* touch) { board_->onTouchMoved(touch); }
void DizurevevLayer::onTouchEnded(engine::Touch* touch) { board_->onTouchEnded(touch); }
void DizurevevLayer::onTouchCancelled(engine::Touch* touch) { board_->onTouchCancelled(touch); }

void DizurevevLayer::reduceBubble(int n) {
    recountTileGoal();
    engine::NotificationCenter::getInstance().postNotification("shoot_the_first_bubble");
    playEffect("shoot");
    ballNumber_ = std::max(0, engine::SaturatingInt::add(ballNumber_, -n));
    showShotsLeft();
}

void DizurevevLayer::showShotsLeft() {
    shotsLabel_->setString(std::to_string(ballNumber_));
    if (const LAVEBUBBLECOLOR* look = UiConfig::getInstance()->findLaveBubbleColor(ballNumber_)) {
        shotsLabel_->setColor(engine::Color3B(static_cast<uint8_t>(look->colorr), static_cast<uint8_t>(look->colorg),
                                              static_cast<uint8_t>(look->colorb)));
        shotsLabel_->setScale(look->scalx, look->scaly);
    }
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

engine::Size DizurevevLayer::getUpPannelSize() const {
    return widgets_.topPanel ? widgets_.topPanel->getContentSize() : engine::Size();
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
    combo_.present(count);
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
    umeng::MobClickCpp::event("prop_bomb", "", 1);
}

void DizurevevLayer::musicFlameBubble() {
    playEffect("fire");
    umeng::MobClickCpp::event("prop_fire", "", 1);
}

void DizurevevLayer::musicCaiqiuBubble() {
    playEffect("item_color");
    umeng::MobClickCpp::event("prop_rainbow", "", 1);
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
    start.x += wideScreenOffset();
    GoalItemFlight::launch(this, goalArmature_, goalMap_, start, getTargetPosition(), [this] { goalItemArrived(); });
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
    for (const DOWNDATA& tile : LevelPapasData::getInstance()->tileList) {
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

engine::Vec2 DizurevevLayer::getTargetPosition() const {
    // The UI layer already stands over the board column, so the icon's own
    // place on screen holds the wide-screen shift.
    const engine::Widget* mark = widgets_.goalIcon ? widgets_.goalIcon : widgets_.topPanel;
    if (!mark) {
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        return engine::Vec2(wideScreenOffset() + GlobalData::sharedGlobalData()->designWidth / 2.f, visible.height);
    }
    const engine::Size box = mark->getContentSize();
    return convertToNodeSpace(mark->convertToWorldSpace(engine::Vec2(box.width / 2.f, box.height / 2.f)));
}

float DizurevevLayer::wideScreenOffset() const {
    return GlobalData::sharedGlobalData()->getBoardOffsetX(engine::Director::getInstance().getVisibleSize().width);
}

void DizurevevLayer::startCompletion() {
    if (RemoveLogic* rules = board_->getRemoveLogic()) rules->completiong();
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
        decide(stars >= 1 ? LevelOutcome::Result::Won : LevelOutcome::Result::Lost, stars,
               rateLevel < level_ ? LevelOutcome::Dialog::RatingPrompt : LevelOutcome::Dialog::Result);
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
    decide(LevelOutcome::Result::LossOfferDue, getStarNum(), LevelOutcome::Dialog::None);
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

void DizurevevLayer::replayGameMainUi() { LevelNavigator::replayLevel(level_); }
void DizurevevLayer::gotoLevelScrollLayer() { LevelNavigator::gotoLevelMap(); }
void DizurevevLayer::goToNextLevel() { LevelNavigator::goToNextLevel(level_); }

bool DizurevevLayer::isBackKeyBlocked() const {
    if (levelEnding_) return true;
    if (getChildByTag(kResultDialogTag) || getChildByTag(kEndPromptTag)) return true;
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running && running->getChildByTag(kResultDialogTag)) return true;
    return UiConfig::getInstance()->getHaveGuid(level_) && !UserData::sharedUserData()->getIsYingdaoEnd();
}

void DizurevevLayer::keyBackClicked() {
    if (isBackKeyBlocked()) return;
    // The pause dialog is not built yet; the request is kept and logged.
    ++pauseRequests_;
    engine::Log::info(formatString("level %d: pause requested", level_));
}
