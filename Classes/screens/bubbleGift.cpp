/*
 * Puts up a modal gift box when the layer first enters a scene, and leaves the drawn number of
 * extra shots in GlobalData. Input then takes two paths: the tap area leads through onBoxTapped to
 * drawPrize, and the layout's buttons lead to buttonTouched, which removes the layer and, for
 * Play, hands the level to ScreenRoutes. Whatever stands in the box's place, closed box or prize
 * picture, carries kBoxTag, so each tap can clear it before showing the next. click_time and
 * Can_click_refresh are static and carry over from one box to the next.
 */
#include "screens/bubbleGift.h"

#include <string>

#include "engine/actions/ScaleTo.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "host/OpJni.h"
#include "save/GlobalData.h"
#include "save/PlayerSettings.h"
#include "save/SoundControl.h"
#include "screens/UIUtil.h"
#include "screens/ScreenRoutes.h"

int bubbleGift::click_time = 0;
bool bubbleGift::Can_click_refresh = true;

namespace {

constexpr int kDrawRange = 99;
constexpr int kFirstSmallOdds = 20;
constexpr int kFirstMiddleOdds = 80;
constexpr int kOddsShiftPerPrize = 5;
// Joins the falling odds without a jump: after four prizes 80 - 5 * 4 is 60 as well, and from then
// on the split stays there.
constexpr int kMiddleOddsWithoutSmall = 60;
constexpr float kBoxBelowPanel = 40.f;
constexpr float kBoxRaise = 20.f;
constexpr int kBoxZOrder = 50;
constexpr int kTapAreaZOrder = 20;
constexpr int kOpeningZOrder = 600;
constexpr int kPrizeZOrder = 500;
constexpr float kShineScale = 1.5f;
constexpr float kShineX = 0.82f;
constexpr float kShineY = 30.f;

} // namespace

// The two limits cut 0..98 into three bands. With no earlier prize, 0..19 gives 1, 20..79 gives 3
// and 80..98 gives 5. After three prizes the limits are 5 and 65. From the fourth on the first
// band is empty, so 0..59 gives 3 and the rest 5.
int bubbleGift::prizeFor(int r, int clickTime) {
    const int small = kFirstSmallOdds - kOddsShiftPerPrize * clickTime;
    const int middle = small > 0 ? kFirstMiddleOdds - kOddsShiftPerPrize * clickTime : kMiddleOddsWithoutSmall;
    if (r < small) return 1;
    if (r < middle) return 3;
    return 5;
}

const char* bubbleGift::prizePicture(int prize) {
    if (prize == 1) return "other/add_one.png";
    if (prize == 3) return "other/add_three.png";
    return "other/add_five.png";
}

bool bubbleGift::init(int level) {
    if (!Layer::init()) return false;
    level_ = level;
    return true;
}

void bubbleGift::onEnter() {
    Layer::onEnter();
    // A layer can enter a scene more than once; the flag keeps a second entry from adding the
    // widgets again.
    if (!built_) build();
}

void bubbleGift::build() {
    built_ = true;
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kArmatureFile);
    GlobalData* global = GlobalData::sharedGlobalData();
    // Clears the number left by an earlier box, so closing this one without a draw grants nothing.
    global->setGiftBubbleNum(0);
    global->setGiftShow(false);

    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Size window = director.getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kBackdropOpacity), window.width, window.height));
    // The layer claims every touch, so its priority is one off that of the buttons and the tap
    // area, which must get theirs first.
    setTouchPriority(kTouchPriority + 1);
    setSwallowsTouches(true);
    setClaimsEveryTouch(true);
    setTouchEnabled(true);

    engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(kLayoutFile);
    if (!root) {
        engine::Log::error("gift box: no layout; the box closes");
        // This may drop the last reference to the layer, so nothing after it may use a member.
        removeFromParentAndCleanup(true);
        return;
    }
    ui_ = engine::UILayer::create();
    ui_->setName(kLayoutFile);
    ui_->setTouchPriority(kTouchPriority);
    ui_->addWidget(root);
    UIUtil::getInstance()->fitLayout(ui_, UIUtil::Pin::Centre);
    addChild(ui_, kUiZOrder);
    // Gives a named widget the tag that buttonTouched later tells buttons apart by. A widget
    // missing from the layout yields null and is left unbound.
    const auto bind = [this](const char* name, int tag) {
        engine::Widget* widget = ui_->getWidgetByName(name);
        if (!widget) return widget;
        widget->setTag(tag);
        widget->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouched(sender, event); });
        return widget;
    };
    bind("btn_close", kCloseTag);
    playButton_ = bind("btn_ADplay", kPlayTag);
    if (playButton_) {
        playButton_->setVisible(true);
        playButton_->setEnabled(true);
    }
    if (auto* level = dynamic_cast<engine::AtlasLabel*>(ui_->getWidgetByName("AtlasLabel_level"))) {
        level->setStringValue(std::to_string(level_));
    }

    engine::Widget* panel = ui_->getWidgetByName("play_panel");
    const float panelY = panel ? panel->getPositionY() : visible.height * 0.5f;
    const float panelHeight = panel ? panel->getContentSize().height : 0.f;
    // The panel's height is set against a 1280-high design, so half the difference to the visible
    // height comes off. At a visible height of 1080 the line lies 100 + 40 below the panel's
    // position, at 1280 just 40.
    boxLineY_ = panelY - (1280.f - visible.height) / 2.f - kBoxBelowPanel;
    const engine::Size boxSize(visible.width, panelHeight / 2.f);

    engine::Sprite* box = engine::Sprite::create();
    box->setContentSize(boxSize);
    box->setPosition(engine::Vec2(window.width / 2.f, boxLineY_ + kBoxRaise));
    addChild(box, kBoxZOrder, kBoxTag);
    engine::Armature* closed = engine::Armature::create(kArmature);
    closed->setPosition(engine::Vec2(boxSize.width / 2.f, boxSize.height / 2.f));
    box->addChild(closed);
    closed->getAnimation()->play("tx_libaohe_Static");

    engine::MenuItem* tapArea = engine::MenuItem::create([this](engine::Ref* sender) { onBoxTapped(sender); });
    tapArea->setContentSize(boxSize);
    tapArea->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tapArea->setName("gift_box_tap");
    engine::Menu* menu = engine::Menu::create({tapArea});
    menu->setPosition(engine::Vec2(visible.width / 2.f, boxLineY_));
    menu->setTouchPriority(kTouchPriority);
    addChild(menu, kTapAreaZOrder);
}

void bubbleGift::onBoxTapped(engine::Ref*) {
    if (!Can_click_refresh) return;
    // On the first tap this removes the closed box, on later taps the previous prize with its
    // shine.
    removeChildByTag(kBoxTag, true);
    Can_click_refresh = false;
    if (playButton_) {
        playButton_->setVisible(true);
        playButton_->setEnabled(true);
    }
    SoundControl::sharedSoundControl()->playEffect("ui_open_chest");
    // The opening's sparks; with reduced motion the box opens without them.
    if (!PlayerSettings::reducedMotion()) {
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        engine::Armature* opening = engine::Armature::create(kArmature);
        opening->setPosition(engine::Vec2(visible.width / 2.f, boxLineY_));
        addChild(opening, kOpeningZOrder);
        // The burst goes when it has played once.
        opening->getAnimation()->setMovementEventCallFunc(
            [](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
                // The armature removes itself through the pointer passed in, so the layer keeps no
                // reference to it.
                if (type != engine::MovementEventType::Start) armature->removeFromParentAndCleanup(true);
            });
        opening->getAnimation()->play("tx_libaohe_Lizi");
    }
    drawPrize();
}

void bubbleGift::drawPrize() {
    OpJni::showGiftAd();
    const int r = static_cast<int>(engine::Random::unit() * static_cast<float>(kDrawRange));
    // Uses the count before this draw; it goes up only at the end, so the first draw gets the
    // unshifted odds.
    lastPrize_ = prizeFor(r, click_time);
    // Replaces the earlier number rather than adding to it: drawing 3 and then 5 leaves 5.
    GlobalData::sharedGlobalData()->setGiftBubbleNum(lastPrize_);
    engine::Log::info(engine::formatString("gift box: draw %d after %d prizes gives %d extra shots", r, click_time, lastPrize_));

    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* prize = engine::Sprite::create(prizePicture(lastPrize_));
    prize->setPosition(engine::Vec2(visible.width / 2.f, boxLineY_ + kBoxRaise));
    addChild(prize, kPrizeZOrder, kBoxTag);
    engine::Armature* shine = engine::Armature::create(kArmature);
    shine->setScale(kShineScale);
    shine->setPosition(engine::Vec2(prize->getContentSize().width * kShineX, kShineY));
    // As a child of the prize picture, the shine goes away with it on the next tap.
    prize->addChild(shine);
    shine->getAnimation()->play("tx_libaohe_Shuaxin");
    Can_click_refresh = true;
    ++click_time;
}

void bubbleGift::closeGift() { removeFromParentAndCleanup(true); }

void bubbleGift::buttonTouched(engine::Widget* widget, engine::TouchEventType event) {
    // Once a button has been released over, later events from either button are ignored, so one
    // box cannot both close and play.
    if (pressed_ || !widget) return;
    switch (event) {
    case engine::TouchEventType::Began: widget->runAction(engine::ScaleTo::create(kPressSeconds, kPressedScale)); break;
    case engine::TouchEventType::Canceled: widget->runAction(engine::ScaleTo::create(kPressSeconds, 1.f)); break;
    case engine::TouchEventType::Ended: {
        SoundControl::sharedSoundControl()->playEffect("btn");
        pressed_ = true;
        // Read before closeGift, since the widget can go together with the layer.
        const int tag = widget->getTag();
        // Holds the layer through its own removal, because level_ is still needed for the route;
        // the release below must stay the last use of the object.
        retain();
        closeGift();
        if (tag == kPlayTag) {
            if (ScreenRoutes* routes = ScreenRoutes::installed()) {
                routes->giftBoxPlayed(level_);
            } else {
                engine::Log::warning("gift box: no way into the level is installed");
            }
        }
        release();
        break;
    }
    case engine::TouchEventType::Moved: break;
    }
}
