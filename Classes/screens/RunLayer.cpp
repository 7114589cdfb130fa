/*
 * Builds a scrolling list of level buttons under a fixed bar, and passes a chosen level on instead
 * of starting it. init() makes the background, the list and the bar in that order, with this
 * object as the list's data source and delegate. A tapped level button runs through onPlay() and
 * pickLevel() to the installed ScreenRoutes. From onEnter() to onExit(), messages drive the rest:
 * play, shop, purchase and coin arrival. selected_ is the shared state that keeps a single start
 * dialog open.
 */
#include "screens/RunLayer.h"

#include <algorithm>
#include <string>

#include "content/MapGuankaData.h"
#include "content/UiConfig.h"
#include "engine/actions/ScaleTo.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/extensions/TableView.h"
#include "engine/extensions/TableViewCell.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "host/OpJni.h"
#include "MenuEx.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"
#include "screens/ItemLayer.h"
#include "screens/LevelItemSprite.h"
#include "screens/LoadingBackdrop.h"
#include "screens/PapawsSelected.h"
#include "screens/UiDelegate.h"
#include "screens/UIUtil.h"
#include "screens/ScreenRoutes.h"

namespace {

const char* const kContinueKey = "level_map_continuation";
constexpr float kCoinsPressedScale = 0.6f;
constexpr float kCoinsRestScale = 0.8f;
constexpr float kPressedScale = 0.8f;
constexpr int kCoinEffectZOrder = 1000;
constexpr float kHalf = 0.5f;

} // namespace

// On a screen not flagged wide this is the design ratio 0.5625 (720 / 1280) over the visible
// ratio. A visible size of 720 x 1560 gives 0.5625 / 0.4615, about 1.22, so a 155 high cell
// becomes about 189 and the list about 1133. List, cells and start offset must all use the same
// factor.
float RunLayer::scaleFactor() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    if (GlobalData::sharedGlobalData()->isWideScreen) return ScreenLayout::kDesignHeight / visible.height;
    return 0.5625f / (visible.width / visible.height);
}

// Offsets are negative towards the top of the list, and the added c / 2 makes up for buttons
// centred on their cells' lower edges. With n = 100, c = 155 and h = 930, levels 1 to 3 give
// -14492.5, the top; level 50 gives -47 * 155 + 77.5 = -7207.5; levels 98 to 100 give 77.5, the
// end. The middle branch moves one cell per level and already reaches 77.5 at level 97.
float RunLayer::initialOffsetY(int m, int n, float c, float h) {
    if (m < 4) return (h - static_cast<float>(n) * c) + c / 2.f;
    if (m < n - 2) return static_cast<float>(m - n + 3) * c + c / 2.f;
    return c / 2.f;
}

bool RunLayer::init() {
    if (!Layer::init()) return false;
    delegate_ = nullptr;
    selected_ = nullptr;
    MapGuankaData::ShareLevelMapData();

    addChild(LoadingBackdrop::createFilling(kBackground));

    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float f = scaleFactor();
    table_ = engine::TableView::create(nullptr, engine::Size(visible.width, kListHeight * f));
    table_->setDirection(engine::ScrollView::Direction::Vertical);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    // The engine's layers are placed by their lower-left corner.
    table_->setPosition(engine::Vec2(0.f, visible.height * kHalf - kListHeight * kHalf * f));
    table_->setDataSource(this);
    table_->setDelegate(this);
    addChild(table_);
    // The source and delegate are set before this, since the table was created with a null source
    // and loading asks it for the cells.
    table_->reloadData();

    UserData* user = UserData::sharedUserData();
    const int m = user->getCurLevel() != 0 ? user->getCurLevel() : user->GetUnlockLevel();
    const int n = UiConfig::getInstance()->levelCount;
    table_->setContentOffset(engine::Vec2(0.f, initialOffsetY(m, n, kCellHeight * f, kListHeight * f)), false);

    buildBar();
    refreshShow();
    // Sent back to go on with a level (a replay, the next level): its start
    // dialog opens by itself, once.
    GlobalData* global = GlobalData::sharedGlobalData();
    if (global->getGiftShow()) {
        global->setGiftShow(false);
        // The level is read when the timer fires, not when it is set.
        scheduleOnce([this](float) { pickLevel(UserData::sharedUserData()->getCurLevel()); }, kContinueDelay,
                     kContinueKey);
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setTag(kTag);
    return true;
}

void RunLayer::buildBar() {
    bar_ = engine::UILayer::create();
    bar_->setName(kBarLayout);
    addChild(bar_, kBarZOrder);
    engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(kBarLayout);
    // Without a layout the bar stays empty and its widget pointers stay null, which is why
    // refreshShow() tests each one.
    if (!root) return;
    bar_->addWidget(root);
    UIUtil::getInstance()->fitLayout(bar_, UIUtil::Pin::Top);
    // The bar's strip reaches across a wide screen.
    if (engine::Widget* strip = bar_->getWidgetByName("level_top_bar")) {
        strip->setScaleX(engine::Director::getInstance().getVisibleSize().width / ScreenLayout::kDesignWidth);
    }
    // Gives null for a name the layout lacks. Both coin buttons get the same tag, so
    // barButtonTouched() handles them alike and the delegate receives one tag for both.
    const auto bind = [this](const char* name, int tag) {
        engine::Widget* widget = bar_->getWidgetByName(name);
        if (!widget) return widget;
        widget->setTag(tag);
        widget->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType event) { barButtonTouched(sender, event); });
        return widget;
    };
    coinsButton_ = bind("btn_coins", kCoinsTag);
    freeCoinsButton_ = bind("btn_FreeCoins", kCoinsTag);
    backButton_ = bind("btn_back", kBackTag);
    addButton_ = bar_->getWidgetByName("btn_add");
    coinsLabel_ = bar_->getWidgetByName("AtlasLabel_coins");
}

void RunLayer::refreshShow() {
    if (auto* label = dynamic_cast<engine::AtlasLabel*>(coinsLabel_)) {
        // Written before the early return below, so the purse is current in both cases; a negative
        // balance shows as 0.
        label->setStringValue(std::to_string(std::max(0, GlobalData::sharedGlobalData()->GetUserGold())));
    }
    if (OpJni::callIsVideoReady() || OpJni::hasOffer()) {
        if (addButton_) addButton_->setVisible(true);
        if (coinsButton_) coinsButton_->setEnabled(true);
        return;
    }
    if (freeCoinsButton_) {
        freeCoinsButton_->setVisible(false);
        freeCoinsButton_->setTouchEnabled(false);
    }
    if (addButton_) addButton_->setVisible(false);
    if (coinsButton_) coinsButton_->setEnabled(false);
}

void RunLayer::barButtonTouched(engine::Widget* widget, engine::TouchEventType event) {
    const bool coins = widget->getTag() == kCoinsTag;
    const float rest = coins ? kCoinsRestScale : 1.f;
    switch (event) {
    case engine::TouchEventType::Began:
        widget->runAction(engine::ScaleTo::create(kPressSeconds, coins ? kCoinsPressedScale : kPressedScale));
        break;
    case engine::TouchEventType::Canceled: widget->runAction(engine::ScaleTo::create(kPressSeconds, rest)); break;
    case engine::TouchEventType::Ended:
        SoundControl::sharedSoundControl()->playEffect("btn");
        widget->runAction(engine::ScaleTo::create(kPressSeconds, rest));
        // With a delegate set, leaving is its decision, and the tag tells it which button was
        // released. Without one, either kind of button just removes the map.
        if (delegate_) {
            delegate_->removeThisNode(widget->getTag(), this);
        } else {
            // This can destroy the map, so no member is used after it.
            removeFromParentAndCleanup(true);
        }
        break;
    case engine::TouchEventType::Moved: break;
    }
}

void RunLayer::addSelectedLayer(int level) {
    // One at a time: a second request finds the first.
    if (selected_) return;
    PapawsSelected* dialog = PapawsSelected::create(level);
    // selected_ stays null here, so a later request can try again.
    if (!dialog) return;
    dialog->setMainScene(mainScene_);
    addChild(dialog, kDialogZOrder);
    selected_ = dialog;
}

bool RunLayer::closelayer(engine::Ref* /*sender*/) {
    if (!selected_) return false;
    PapawsSelected* dialog = selected_;
    // Cleared before the removal, so a forgetSelectedLayer() call or a new request made while the
    // dialog goes finds no stale pointer.
    selected_ = nullptr;
    dialog->removeFromParentAndCleanup(true);
    return true;
}

void RunLayer::onPlay(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    SoundControl::sharedSoundControl()->playEffect("btn");
    // The level travels in the sender's tag, counted from kTagBase.
    pickLevel(item->getTag() - LevelItemSprite::kTagBase);
}

namespace {

ScreenRoutes* routesInto(int level) {
    ScreenRoutes* routes = ScreenRoutes::installed();
    if (!routes) engine::Log::warning(engine::formatString("level map: no way into level %d is installed", level));
    return routes;
}

} // namespace

void RunLayer::pickLevel(int level) {
    if (ScreenRoutes* routes = routesInto(level)) routes->levelPicked(level);
}

void RunLayer::levelContinuation(int level) {
    if (ScreenRoutes* routes = routesInto(level)) routes->levelChosen(level);
}

size_t RunLayer::numberOfCellsInTableView(engine::TableView*) {
    // A negative count must be cut to 0 before the cast, as -1 would become the largest size_t.
    return static_cast<size_t>(std::max(0, UiConfig::getInstance()->levelCount));
}

engine::Size RunLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight * scaleFactor()); }

engine::TableViewCell* RunLayer::tableCellAtIndex(engine::TableView* table, size_t idx) {
    // Cells are made anew; a waiting one is let go so the spare list stays short.
    table->dequeueCell();
    engine::TableViewCell* cell = engine::TableViewCell::create();
    const float height = kCellHeight * scaleFactor();
    cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    cell->setContentSize(engine::Size(engine::Director::getInstance().getVisibleSize().width, height));
    // Rows count from 0 and levels from 1, so row 0 is level 1. A button that cannot be made
    // leaves an empty cell, not a null one.
    LevelItemSprite* button =
        LevelItemSprite::create(static_cast<int>(idx) + 1, [this](engine::Ref* sender) { onPlay(sender); });
    if (button) {
        // The button is centred on the cell's lower edge; the list's offsets
        // are half a cell off to match.
        button->getMenu()->setTouchDelegateLayer(table_);
        cell->addChild(button);
    }
    return cell;
}

void RunLayer::showCoinsArrived() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    engine::Armature* coins = engine::Armature::create("tx_coin");
    coins->setPosition(director.getVisibleOrigin() + engine::Vec2(visible.width * kHalf, visible.height * kHalf));
    addChild(coins, kCoinEffectZOrder);
    coins->getAnimation()->play("tx_coin_add");
    refreshShow();
}

void RunLayer::onEnter() {
    Layer::onEnter();
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    // The start dialog's Play, for the level it shows.
    centre.addObserver(
        this,
        [this](engine::Ref*) {
            // The dialog may already have had itself forgotten when its message arrives, hence the
            // current level as the fallback.
            levelContinuation(selected_ ? selected_->getLevel() : UserData::sharedUserData()->getCurLevel());
        },
        "selected_play_msg");
    centre.addObserver(
        this,
        [this](engine::Ref*) {
            refreshShow();
            // A shop whose layout cannot be read is not shown (it logs why).
            if (ItemLayer* shop = ItemLayer::create()) addChild(shop, kShopZOrder);
        },
        "selected_addskill_msg");
    centre.addObserver(
        this,
        [this](engine::Ref*) {
            refreshShow();
            // Opened directly, without ScreenRoutes; an already open dialog stays as it is.
            addSelectedLayer(UserData::sharedUserData()->getCurLevel());
        },
        "buy_xn_nnn_msg");
    for (const std::string& message : GlobalData::coinPackMessages()) {
        centre.addObserver(this, [this](engine::Ref*) { showCoinsArrived(); }, message);
    }
}

void RunLayer::onExit() {
    // The observers hold this, so they must not outlive the map's time on screen; onEnter() adds
    // them again.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    Layer::onExit();
    engine::LayoutReader::getInstance().purge();
    engine::TextureCache::getInstance().removeAllTextures();
}
