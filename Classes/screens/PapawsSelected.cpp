/*
 * Runs the dialog shown before a level starts, with the goal, the stars won and three skill slots.
 * init builds the widgets and fills them from the configuration and the save data; refreshShow
 * then redraws from stocks_ and switchedOn_ whenever a tap changes a slot. Touches are off until
 * the opening animation ends, and go off again when Play starts the closing one. Switching a skill
 * on costs nothing until Play, when handData writes the lowered stock and the choice to
 * GlobalData. A tap on an empty slot asks for the shop instead and closes the dialog.
 */
#include "screens/PapawsSelected.h"

#include <algorithm>
#include <string>

#include "content/LevelPapasData.h"
#include "content/UiConfig.h"
#include "engine/actions/ScaleTo.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutActionManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"
#include "screens/RunLayer.h"
#include "screens/UIUtil.h"

namespace {

// Entry i of these arrays, of the tag arrays and of the per-slot members belongs to the same slot,
// so their order must match. The star names are the exception: they are indexed by star, not by
// skill.
const char* const kIconNames[] = {"selected_skill1_pic", "selected_skill2_pic", "selected_skill3_pic"};
const char* const kBuyNames[] = {"skill1_bt", "skill2_bt", "skill3_bt"};
const char* const kPanelNames[] = {"skill1_bt_pannel", "skill2_bt_pannel", "skill3_bt_pannel"};
const char* const kStockNames[] = {"skill1_data", "skill2_data", "skill3_data"};
const char* const kStarNames[] = {"level_start_star1_2", "level_start_star2_2", "level_start_star3_2"};

// Serves both kinds of number label. Null or a widget of another type fails both casts and is left
// alone.
void setNumber(engine::Widget* widget, int value) {
    if (auto* label = dynamic_cast<engine::AtlasLabel*>(widget)) label->setStringValue(std::to_string(value));
    if (auto* label = dynamic_cast<engine::Label*>(widget)) label->setText(std::to_string(value));
}

} // namespace

engine::Widget* PapawsSelected::widget(const char* name) const { return ui_ ? ui_->getWidgetByName(name) : nullptr; }

bool PapawsSelected::init(int level) {
    if (!Layer::init()) return false;
    level_ = level;
    engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(kLayoutFile);
    // Only a missing layout makes the dialog fail. A single widget missing from it does not,
    // because each later lookup is tested before use.
    if (!root) return false;
    // Makes the layer a guard that claims and swallows touches, so they do not go on to the screen
    // underneath. The dialog's own widgets listen at a separate priority, set on ui_ below.
    setTouchPriority(kGuardTouchPriority);
    setSwallowsTouches(true);
    setClaimsEveryTouch(true);
    setTouchEnabled(true);
    ui_ = engine::UILayer::create();
    ui_->setName(kLayoutFile);
    ui_->setTouchPriority(kUiTouchPriority);
    ui_->addWidget(root);
    UIUtil::getInstance()->fitLayout(ui_, UIUtil::Pin::Centre);
    addChild(ui_, kUiZOrder);

    const auto onButton = [this](engine::Widget* sender, engine::TouchEventType event) {
        levelSelectedBtCallback(sender, event);
    };
    for (int i = 0; i < kSlots; ++i) {
        buyButtons_[i] = widget(kBuyNames[i]);
        if (buyButtons_[i]) {
            // One listener serves the buy, play and close buttons, and it tells them apart by tag
            // alone.
            buyButtons_[i]->setTag(kBuyTags[i]);
            buyButtons_[i]->addTouchEventListener(onButton);
        }
        icons_[i] = widget(kIconNames[i]);
        if (icons_[i]) {
            icons_[i]->setTag(kIconTags[i]);
            icons_[i]->addTouchEventListener(
                [this](engine::Widget* sender, engine::TouchEventType event) { selectedUseSkillCallback(sender, event); });
        }
    }
    playButton_ = widget("level_start_bt");
    closeButton_ = widget("level_start_close_bt");
    if (playButton_) {
        playButton_->setTag(kPlayTag);
        playButton_->addTouchEventListener(onButton);
    }
    if (closeButton_) {
        closeButton_->setTag(kCloseTag);
        closeButton_->addTouchEventListener(onButton);
        // Kept as the resting size: the layout may give this button a scale other than 1, and
        // scaleAction has to return to it.
        closeScale_ = closeButton_->getScaleX();
    }

    // The file has to be registered before armatures are created from it. Each whirl is a child of
    // its icon, so it takes on the icon's scale, which scaleAction evens out.
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kWhirlFile);
    for (int i = 0; i < kSlots; ++i) {
        if (!icons_[i]) continue;
        engine::Armature* whirl = engine::Armature::create(kWhirlArmature);
        const engine::Size box = icons_[i]->getContentSize();
        whirl->setPosition(engine::Vec2(box.width * 0.5f, box.height * 0.5f));
        icons_[i]->addChild(whirl);
        whirl->getAnimation()->play("UILevel_whirl_add");
        whirls_[i] = whirl;
    }
    loadSlots();
    showGoal();
    refreshShow();
    // Stays off until the opening animation started in onEnter has finished.
    setButtonsTouchable(false);
    return true;
}

void PapawsSelected::loadSlots() {
    const UiConfig* config = UiConfig::getInstance();
    const SELECTEDSKILL& chosen = config->selectedSkill;
    skills_ = {chosen.first, chosen.second, chosen.three};
    slotScales_ = {chosen.fscal, chosen.sscal, chosen.tscal};
    GlobalData* global = GlobalData::sharedGlobalData();
    for (int i = 0; i < kSlots; ++i) {
        // A negative saved count is treated as an empty slot.
        stocks_[i] = std::max(0, global->GetXXSkillNum(skills_[i]));
        switchedOn_[i] = false;
        auto* icon = dynamic_cast<engine::ImageView*>(icons_[i]);
        if (!icon) continue;
        for (const SKILLITEM& item : config->skillItems) {
            // The first item that has this skill number and at least one option gives the icon,
            // through its first option. With no match the icon keeps the picture from the layout.
            if (item.skillth != skills_[i] || item.param.empty()) continue;
            icon->loadTexture(item.param.front().picpath);
            break;
        }
        icon->setScale(slotScales_[i]);
    }
}

void PapawsSelected::showGoal() {
    LevelPapasData* level = LevelPapasData::getInstance();
    // Fills the shared level object for this level, so the goal key, level type and goal number
    // must not be read before it.
    level->InitLveleData(level_);
    const UiConfig* config = UiConfig::getInstance();
    goalKey_ = level->goalKey;
    if (auto* hint = dynamic_cast<engine::Label*>(widget("clear_label"))) {
        for (const SELECTEDNOTICE& notice : config->selectedNotices) {
            // The loop does not stop at a match, so if two notices share the level type, the later
            // one stays on screen.
            if (notice.leveltype != level->levelType) continue;
            // The hint's "{count}" is the number of goal items.
            hint->setTextIdOrText(notice.noticeid, notice.noticestr, {{"count", std::to_string(level->goalNumber)}});
            goalHint_ = hint->getText();
            hint->setFontSize(static_cast<float>(notice.fontsize));
        }
    }
    auto* picture = dynamic_cast<engine::ImageView*>(widget("selected_pic"));
    const GOALMAP* goal = config->findGoalMap(goalKey_);
    // Without an entry for the goal key, the layout's picture stays and no armature is added. The
    // hint text has been set by then.
    if (!picture || !goal) return;
    picture->loadTexture(goal->picpath);
    picture->setScale(goal->scal);
    engine::Armature* armature = engine::Armature::create(goal->name);
    const engine::Size box = picture->getContentSize();
    armature->setPosition(engine::Vec2(box.width * 0.5f, box.height * 0.5f));
    // The armature is a child of the picture, so the two scales multiply: a picture at 0.5 with an
    // armature at 0.8 shows it at 0.4.
    armature->setScale(goal->armscal);
    picture->addChild(armature);
    armature->getAnimation()->play(goal->staticMovement);
}

void PapawsSelected::refreshShow() {
    setNumber(widget("level_data"), std::max(0, level_));
    const int stars = UserData::sharedUserData()->GetLevelStarNum(level_);
    for (int i = 0; i < kSlots; ++i) {
        // With 2 stars won, the first two pass (2 >= 1, 2 >= 2) and the third is hidden (2 >= 3
        // fails).
        if (engine::Widget* star = widget(kStarNames[i])) star->setVisible(stars >= i + 1);
        // A slot shows either its count or its buy button. The button also needs touchable_, so a
        // redraw during an animation does not make it live.
        const bool inStock = stocks_[i] >= 1;
        engine::Widget* stock = widget(kStockNames[i]);
        setNumber(stock, stocks_[i]);
        if (stock) stock->setVisible(inStock);
        if (engine::Widget* panel = widget(kPanelNames[i])) panel->setVisible(inStock);
        if (buyButtons_[i]) {
            buyButtons_[i]->setVisible(!inStock);
            buyButtons_[i]->setTouchEnabled(!inStock && touchable_);
        }
        if (whirls_[i]) whirls_[i]->setVisible(switchedOn_[i]);
    }
}

void PapawsSelected::setButtonsTouchable(bool touchable) {
    // Remembered as well as applied, because refreshShow and both touch callbacks go by it. Icons
    // are enabled even with no stock, since tapping an empty one asks for the shop.
    touchable_ = touchable;
    for (int i = 0; i < kSlots; ++i) {
        if (buyButtons_[i]) buyButtons_[i]->setTouchEnabled(touchable && stocks_[i] < 1);
        if (icons_[i]) icons_[i]->setTouchEnabled(touchable);
    }
    if (playButton_) playButton_->setTouchEnabled(touchable);
    if (closeButton_) closeButton_->setTouchEnabled(touchable);
}

void PapawsSelected::onEnter() {
    Layer::onEnter();
    engine::LayoutActionManager::getInstance().playAction(kLayoutName, "Add", [this] { setButtonsTouchable(true); });
}

void PapawsSelected::onExit() {
    engine::LayoutActionManager& actions = engine::LayoutActionManager::getInstance();
    // Both animations carry callbacks that capture this layer, so they are stopped as it leaves
    // the screen.
    actions.stopAction(kLayoutName, "Add");
    actions.stopAction(kLayoutName, "Remove");
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    Layer::onExit();
}

void PapawsSelected::handData() {
    GlobalData* global = GlobalData::sharedGlobalData();
    // Takes one unit for each slot switched on: a stock of 3 is saved as 2. A slot can be switched
    // on only with stock above 0, so the saved count does not fall below 0. stocks_ itself is left
    // as it was.
    for (int i = 0; i < kSlots; ++i)
        if (switchedOn_[i]) global->SetXXSkillNum(skills_[i], stocks_[i] - 1);
    global->setSlectedUiSkill(switchedOn_[0], switchedOn_[1], switchedOn_[2]);
}

void PapawsSelected::scaleAction(engine::Widget* widget, engine::TouchEventType event) {
    // Moves are skipped so that a dragging finger does not start a new scale action each time. Any
    // event other than Began brings the widget back to its resting size.
    if (event == engine::TouchEventType::Moved) return;
    const bool began = event == engine::TouchEventType::Began;
    // Fits widgets that rest at scale 1. The close button and the icons have resting sizes of
    // their own and replace this value below.
    float scale = began ? kPressedScale : 1.f;
    int slot = -1;
    for (int i = 0; i < kSlots; ++i)
        if (widget == icons_[i]) slot = i;
    if (widget == closeButton_) {
        scale = began ? closeScale_ - kCloseShrink : closeScale_;
    } else if (slot >= 0) {
        scale = began ? slotScales_[slot] * kPressedScale : slotScales_[slot];
        // The whirl keeps its own size whatever the icon's scale.
        if (!began && whirls_[slot] && slotScales_[slot] > 0.f) whirls_[slot]->setScale(1.f / slotScales_[slot]);
    }
    widget->runAction(engine::ScaleTo::create(kPressSeconds, scale));
}

void PapawsSelected::requestShop(int slot) {
    // Stored before the message goes out, so that an observer acting on it at once already finds
    // the wanted skill. The dialog then goes without its closing animation.
    GlobalData::sharedGlobalData()->setBuySkillType(skills_[slot]);
    engine::NotificationCenter::getInstance().postNotification("selected_addskill_msg");
    removeDialog();
}

void PapawsSelected::removeDialog() {
    // The map is told first, while getParent still leads to it. The removal may destroy this
    // object, so callers must not touch its members afterwards.
    if (auto* map = dynamic_cast<RunLayer*>(getParent())) map->forgetSelectedLayer(this);
    removeFromParentAndCleanup(true);
}

void PapawsSelected::selectedUseSkillCallback(engine::Widget* widget, engine::TouchEventType event) {
    // The flag is tested besides the widgets' own touch state, so an event that still arrives
    // after the buttons were switched off is ignored.
    if (!touchable_ || !widget) return;
    scaleAction(widget, event);
    if (event != engine::TouchEventType::Ended) return;
    for (int i = 0; i < kSlots; ++i) {
        if (widget->getTag() != kIconTags[i]) continue;
        if (stocks_[i] > 0) {
            // Tapping twice leaves the slot off with nothing spent. refreshShow then shows or
            // hides the whirl to match.
            switchedOn_[i] = !switchedOn_[i];
            SoundControl::sharedSoundControl()->playEffect("selectprop");
            refreshShow();
        } else {
            SoundControl::sharedSoundControl()->playEffect("btn");
            requestShop(i);
        }
        return;
    }
}

void PapawsSelected::levelSelectedBtCallback(engine::Widget* widget, engine::TouchEventType event) {
    if (!touchable_ || !widget) return;
    scaleAction(widget, event);
    if (event != engine::TouchEventType::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn");
    const int tag = widget->getTag();
    for (int i = 0; i < kSlots; ++i) {
        if (tag == kBuyTags[i]) {
            // This removes the dialog, so the method has to return straight after it.
            requestShop(i);
            return;
        }
    }
    engine::LayoutActionManager& actions = engine::LayoutActionManager::getInstance();
    if (tag == kPlayTag) {
        // The stock and the choice are saved before the animation, so they are in place when the
        // play message goes out. Switching the buttons off keeps a second tap from starting this
        // again.
        handData();
        lastButton_ = kPlayTag;
        setButtonsTouchable(false);
        actions.playAction(kLayoutName, "Remove", [this] {
            // Removing the dialog may drop the last reference to it while this callback still
            // runs, so it holds one of its own until both steps are done.
            retain();
            engine::NotificationCenter::getInstance().postNotification("selected_play_msg");
            removeDialog();
            release();
        });
    } else if (tag == kCloseTag) {
        lastButton_ = kCloseTag;
        auto* map = dynamic_cast<RunLayer*>(getParent());
        // When the map's closelayer returns true, nothing more is done here. Otherwise, or with no
        // map as parent, the dialog plays its closing animation and then removes itself.
        if (map && map->closelayer(this)) return;
        setButtonsTouchable(false);
        actions.playAction(kLayoutName, "Remove", [this] { removeDialog(); });
    }
}
