/*
 * Leads the player through the guide steps configured for a level. showStep() decides what a step
 * is: a page of the layout, the finger, or the end of the list. Taps on the skip picture advance
 * the index, while the first-shot message ends the tutorial from whatever step is showing. Both
 * ways lead to end(), which stores the tutorial as ended and closes the dialog; finished_ lets
 * only the first of them through.
 */
#include "screens/VorodGuidUi.h"

#include <set>

#include "content/UiConfig.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutActionManager.h"
#include "engine/ui/Panel.h"
#include "play/dialogs/DialogButtonPress.h"
#include "save/SoundControl.h"
#include "save/UserData.h"

namespace {

constexpr const char* kActions = "guidUi_1.json";
constexpr float kPressSeconds = 0.03f;
constexpr float kPressedFactor = 0.8f;
const engine::Color3B kNoticeColour(160, 82, 45);

} // namespace

bool VorodGuidUi::init(int level) {
    if (!initDialog(50, false)) return false;
    level_ = level;
    // Marks the tutorial as still running; end() is where this class sets it back to true.
    UserData::sharedUserData()->setIsYingdaoEnd(false);
    if (!loadLayout(kLayout, 0)) return false;
    setTag(kTag);
    skip_ = widget("guid_skip_pic");
    if (skip_) {
        // The layout's own scale is the base for the press effect: a picture laid out at 1.5
        // shrinks to 1.2 and returns to 1.5, not to 1.
        skipScale_ = skip_->getScaleX();
        skip_->setTouchEnabled(true);
        skip_->addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType event) {
            onSkipTouched(sender, event);
        });
    }
    // Must come before showStep(0), which already creates the finger when the first step is the
    // finger step.
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kFingerFile);
    steps_ = UiConfig::getInstance()->getGuidPicArray(level).picarray;
    // An empty list takes the closing path at once, since index 0 is already past its end.
    showStep(0);
    return true;
}

VorodGuidUi::~VorodGuidUi() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

void VorodGuidUi::onEnterTransitionDidFinish() {
    ModalDialog::onEnterTransitionDidFinish();
    // The callback holds a bare this, so it has to be removed before the object goes; onExit() and
    // the destructor both do so.
    engine::NotificationCenter::getInstance().addObserver(this, [this](engine::Ref*) { onFirstShot(); },
                                                          "shoot_the_first_bubble");
    engine::LayoutActionManager::getInstance().playAction(kActions, "Add");
}

void VorodGuidUi::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    ModalDialog::onExit();
}

void VorodGuidUi::describeState(rapidjson::Value& out, Allocator& a) const {
    out.AddMember("level", level_, a);
    out.AddMember("step", static_cast<int>(step_), a);
    out.AddMember("steps", static_cast<int>(steps_.size()), a);
    out.AddMember("finger", finger_ != nullptr, a);
    out.AddMember("finished", finished_, a);
}

void VorodGuidUi::showStep(size_t index) {
    // Set before the range check, so after the last step step_ equals the number of steps. With 3
    // steps, a tap on step 2 calls showStep(3), which sets finished_ and plays "Remove"; end()
    // follows only when that animation is over.
    step_ = index;
    if (index >= steps_.size()) {
        finished_ = true;
        engine::LayoutActionManager::getInstance().playAction(kActions, "Remove", [this] { end(); });
        return;
    }
    const GUIDPAGE& page = steps_[index];
    if (page.picname == kFingerStep) {
        showFinger();
        return;
    }
    if (auto* notice = dynamic_cast<engine::Label*>(widget("guid_notice"))) {
        notice->setTextIdOrText(page.noticeid, page.noticestr);
        notice->setColor(kNoticeColour);
        notice->setFontSize(static_cast<float>(page.fontsize));
    }
    // The names are gathered from the guide entries of the whole configuration, not just this
    // level's, so a page that another entry uses is hidden too. The set drops repeated names, and
    // the finger step is left out because it is no page. Only then is the current page made
    // visible.
    std::set<std::string> pages;
    for (const GUIDPARAM& entry : UiConfig::getInstance()->guidParams) {
        for (const GUIDPAGE& other : entry.picarray) {
            if (other.picname != kFingerStep) pages.insert(other.picname);
        }
    }
    for (const std::string& name : pages) {
        if (engine::Widget* shown = engine::Widget::seekByName(getLayoutRoot(), name)) shown->setVisible(false);
    }
    if (engine::Widget* shown = widget(page.picname)) shown->setVisible(true);
}

void VorodGuidUi::showFinger() {
    // The pages are done: nothing of them (board, picture, title, caption,
    // skip button, marker) stays over the launcher while the player shoots.
    if (engine::Widget* pages = widget("guid_main_pannel")) {
        for (engine::Node* child : pages->getChildren()) child->setVisible(false);
    }
    // Hiding the children leaves the panels themselves in place: they must stop taking touches,
    // and the main one must lose its background colour, for the board to be seen and reached.
    for (const char* name : {"guid_main_pannel", "guid_pannal_root"}) {
        if (engine::Widget* panel = widget(name)) panel->setTouchEnabled(false);
    }
    if (auto* panel = dynamic_cast<engine::Panel*>(widget("guid_main_pannel"))) panel->clearBackgroundColor();
    // A second finger step keeps the finger that is already there.
    if (finger_) return;
    finger_ = engine::Armature::create("tutorialFinger");
    if (!finger_) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    finger_->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    finger_->getAnimation()->play("add");
    addChild(finger_, 1);
}

void VorodGuidUi::onSkipTouched(engine::Widget* skip, engine::TouchEventType event) {
    // Once finished_ is set the "Remove" animation may still be playing; a further tap must not
    // start it again.
    if (!skip || finished_) return;
    switch (event) {
    case engine::TouchEventType::Began: DialogButtonPress::scaleTo(skip, skipScale_ * kPressedFactor, kPressSeconds); break;
    case engine::TouchEventType::Canceled: DialogButtonPress::scaleTo(skip, skipScale_, kPressSeconds); break;
    case engine::TouchEventType::Ended:
        DialogButtonPress::scaleTo(skip, skipScale_, kPressSeconds);
        SoundControl::sharedSoundControl()->playEffect("btn");
        // No range check is needed here: an index past the end makes showStep() close the overlay.
        showStep(step_ + 1);
        break;
    default: break;
    }
}

void VorodGuidUi::onFirstShot() {
    // The shot can come while the opening animation is still playing, so that is stopped before
    // anything is closed.
    engine::LayoutActionManager::getInstance().stopAction(kActions, "Add");
    if (finished_) return;
    finished_ = true;
    if (finger_) {
        finger_->stopAllActions();
        finger_->removeFromParent();
        // Removing the finger may free it, and getFinger() and describeState() still read this
        // pointer.
        finger_ = nullptr;
    }
    end();
}

void VorodGuidUi::end() {
    UserData::sharedUserData()->setIsYingdaoEnd(true);
    closeDialog();
}
