/*
 * Runs the free-coins dialog from its opening animation to its removal. A touch passes through
 * buttonTouched(), which animates the button, and after a short delay reaches pressed(), which
 * calls the host or close(). Closing plays an animation, posts the close message and then informs
 * the delegate. closing_ shuts out new presses, and alive_ keeps late animation callbacks off a
 * destroyed dialog.
 */
#include "screens/VorodTask.h"

#include "engine/base/Log.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LayoutActionManager.h"
#include "engine/ui/UILayer.h"
#include "host/OpJni.h"
#include "save/SoundControl.h"
#include "screens/DialogParts.h"
#include "screens/UiDelegate.h"

namespace {

// The tag set here is what pressed() later switches on. A missing widget is logged and gives null,
// which the users of the button pointers have to expect.
engine::Widget* findButton(engine::UILayer* ui, const char* name, int tag) {
    engine::Widget* button = ui->getWidgetByName(name);
    if (!button) {
        engine::Log::warningOnce(std::string("free-coins dialog: the layout has no '") + name + "'");
        return nullptr;
    }
    button->setTag(tag);
    return button;
}

void playSound(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

} // namespace

// The callbacks hold their own share of this flag, so they can still read it after the dialog is
// gone.
VorodTask::~VorodTask() { *alive_ = false; }

bool VorodTask::init() {
    if (!Layer::init()) return false;
    setTag(kTag);
    addChild(DialogParts::backdrop(kBackdropOpacity));
    playSound("target");

    ui_ = DialogParts::layout(kLayoutFile, kTouchPriority);
    addChild(ui_, kLayoutZOrder);
    freeButton_ = findButton(ui_, "btn_free", kFreeTag);
    offerButton_ = findButton(ui_, "btn_offer", kOfferTag);
    closeButton_ = findButton(ui_, "btn_close", kCloseTag);
    for (engine::Widget* button : {freeButton_, offerButton_, closeButton_}) {
        if (button) {
            button->addTouchEventListener(
                [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouched(sender, event); });
        }
    }
    // Until the opening animation has played.
    DialogParts::setTouchEnabled(freeButton_, false);
    DialogParts::setTouchEnabled(closeButton_, false);
    refresh();

    // Just behind the layout's buttons: whatever they do not take stops here.
    setTouchPriority(kTouchPriority + 1);
    // The layer listens at -1279, one step after the layout's -1280.
    setSwallowsTouches(true);
    setClaimsEveryTouch(true);
    setTouchEnabled(true);
    return true;
}

void VorodTask::refresh() {
    if (freeButton_) freeButton_->setEnabled(OpJni::callIsVideoReady());
    if (offerButton_) offerButton_->setEnabled(OpJni::hasOffer());
}

engine::Widget* VorodTask::getButton(int tag) const { return ui_ ? ui_->getWidgetByTag(tag) : nullptr; }

void VorodTask::onEnter() {
    Layer::onEnter();
    // Added on each enter and removed on each exit, so the dialog hears the message only while it
    // is on the scene.
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref*) { onCloseMessage(); }, kCloseMessage);
}

void VorodTask::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    engine::LayoutActionManager::getInstance().playAction(kLayoutName, "Add", [this, alive = alive_] {
        if (!*alive) return;
        DialogParts::setTouchEnabled(freeButton_, true);
        DialogParts::setTouchEnabled(closeButton_, true);
    });
}

void VorodTask::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    Layer::onExit();
}

void VorodTask::buttonTouched(engine::Widget* widget, engine::TouchEventType event) {
    // Only a new press is refused while closing. The end or cancel of an earlier press still goes
    // to pressScale(), so that the button does not stay shrunken.
    if (event == engine::TouchEventType::Began && closing_) return;
    DialogParts::pressScale(widget, event, kPressSeconds, kPressedScale);
    if (event != engine::TouchEventType::Ended || closing_) return;
    playSound("btn");
    // The tag is copied for the delayed call, which therefore needs no widget pointer. It also
    // makes the key, such as "press_3001", so each button has its own timer.
    const int tag = widget->getTag();
    // The press acts once the button is back at its size.
    scheduleOnce([this, tag](float) { pressed(tag); }, kPressSeconds, "press_" + std::to_string(tag));
}

void VorodTask::pressed(int tag) {
    // Checked again because close() may have run during the 0.1 s between the touch and this call.
    if (closing_) return;
    switch (tag) {
    case kFreeTag: OpJni::callVideoPlay(); break;
    case kOfferTag: OpJni::callOfferWall(); break;
    case kCloseTag: close(); break;
    default: break;
    }
}

void VorodTask::close() {
    // Set before the animation starts, so nothing can be pressed while it plays.
    closing_ = true;
    engine::LayoutActionManager::getInstance().playAction(kLayoutName, "Remove", [this, alive = alive_] {
        if (!*alive) return;
        // The message removes this dialog; it must outlive the delegate's turn.
        retain();
        // This also reaches the dialog's own onCloseMessage(), which takes it off its parent; the
        // delegate is told only afterwards.
        engine::NotificationCenter::getInstance().postNotification(kCloseMessage);
        closing_ = false;
        if (delegate_) {
            delegate_->removeThisNode(kCloseTag, this);
        } else {
            removeFromParent();
        }
        // Gives back the reference taken by retain() above.
        autorelease();
    });
}

// Runs for any sender of the message, so a dialog can be closed this way without its close button
// and without a call to the delegate.
void VorodTask::onCloseMessage() {
    engine::NotificationCenter::getInstance().postNotification(kShopCloseMessage);
    removeFromParent();
}
