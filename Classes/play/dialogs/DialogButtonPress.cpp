/*
 * Answers a button's touch events with a short scale animation and tells the caller whether to
 * act. feedback picks the target scale, and scaleTo runs it.
 */
#include "play/dialogs/DialogButtonPress.h"

#include "engine/actions/ScaleTo.h"
#include "save/SoundControl.h"

void DialogButtonPress::scaleTo(engine::Widget* button, float scale, float seconds) {
    // On a quick tap the shrink may still be running; left alone, it would fight the action that
    // restores the size.
    button->stopActionByTag(kActionTag);
    engine::Action* action = engine::ScaleTo::create(seconds, scale);
    action->setTag(kActionTag);
    button->runAction(action);
}

bool DialogButtonPress::feedback(engine::Widget* button, engine::TouchEventType event, const Look& look) {
    if (!button) return false;
    switch (event) {
    case engine::TouchEventType::Began: scaleTo(button, look.pressed, look.seconds); return false;
    case engine::TouchEventType::Canceled: scaleTo(button, look.rest, look.seconds); return false;
    case engine::TouchEventType::Ended:
        scaleTo(button, look.rest, look.seconds);
        SoundControl::sharedSoundControl()->playEffect("btn");
        return true;
    default: return false;
    }
}
