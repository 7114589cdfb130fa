#include "play/DizurevevLayer.h"

#include <string>
#include <utility>

#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "content/SoundControl.h"
#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "host/MobClickCpp.h"
#include "play/DizurevevScene.h"
#include "save/GlobalData.h"

namespace {

constexpr int kTileGoal = 0;
// Launcher slot beside which the shots-left number stands.
constexpr int kShotsLabelSlot = 10;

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
    // checkGameOver stays unset until the rules that watch the end exist.
    board_->setLauncherHooks(std::move(hooks));
}

void DizurevevLayer::buildWidgets() {
    uiLayer_ = engine::UILayer::create();
    addChild(uiLayer_, kUiZOrder);
    if (engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(kLayoutFile)) {
        uiLayer_->addWidget(root);
        topPanel_ = uiLayer_->getWidgetByName(kTopPanelName);
    }
    if (!topPanel_) engine::Log::warning(std::string("level screen: no widget '") + kTopPanelName + "' in " + kLayoutFile);
    createShotsLabel();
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
    goalType_ = data.levelType;
    goalNumber_ = data.goalNumber;
    star1_ = data.star1;
    star2_ = data.star2;
    star3_ = data.star3;
    ballNumber_ = data.ballNumber + GlobalData::sharedGlobalData()->getGiftBubbleNum() +
                  (extraShotsBoost_ ? kExtraShotsBoost : 0);
}

void DizurevevLayer::update(float dt) {
    board_->update(dt);
    if (!allInited_ && board_->getIsReadyForPlay()) {
        // The tutorial overlay of the first levels joins here with the HUD.
        allInited_ = true;
    }
    refreshShow();
}

void DizurevevLayer::refreshShow() { shotsLabel_->setString(std::to_string(ballNumber_)); }

bool DizurevevLayer::onTouchBegan(engine::Touch* touch) { return board_->onTouchBegan(touch); }
void DizurevevLayer::onTouchMoved(engine::Touch* touch) { board_->onTouchMoved(touch); }
void DizurevevLayer::onTouchEnded(engine::Touch* touch) { board_->onTouchEnded(touch); }
void DizurevevLayer::onTouchCancelled(engine::Touch* touch) { board_->onTouchCancelled(touch); }

void DizurevevLayer::reduceBubble(int n) {
    if (goalType_ == kTileGoal) {
        // Tiles whose cell holds no bubble are uncovered.
        int uncovered = 0;
        for (const DOWNDATA& tile : LevelPapasData::getInstance()->tileList) {
            if (!board_->getBubbleAt(tile.x, tile.y)) ++uncovered;
        }
        gainGoalNum_ = uncovered;
    }
    engine::NotificationCenter::getInstance().postNotification("shoot_the_first_bubble");
    playEffect("shoot");
    ballNumber_ -= n;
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
    // The two fur balls of the boost go to the jars, which come with the
    // jar rules; until then the boost is only recorded.
    if (furBallBoost_) engine::Log::info("level screen: fur-ball boost taken; no jars to put fur balls in yet");
}

engine::Size DizurevevLayer::getUpPannelSize() const { return topPanel_ ? topPanel_->getContentSize() : engine::Size(); }

void DizurevevLayer::addScore(int points, const engine::Vec2&, Bubbles*) {
    int gained = points;
    if (comboMultiplier_ > 0) gained *= comboMultiplier_;
    if (doublePointsBoost_) gained *= 2;
    score_ += gained;
}

void DizurevevLayer::addBigScore(int points, const engine::Vec2&) { score_ += points; }

void DizurevevLayer::gameComb(int count) {
    comboMultiplier_ = count;
    if (count == 5) playEffect("5combo");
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

void DizurevevLayer::sureRemoveBubble(Bubbles*) {}
void DizurevevLayer::showRemoveBubble(Bubbles*) {}
void DizurevevLayer::popStarNumber() {}
void DizurevevLayer::gameOver() {}
