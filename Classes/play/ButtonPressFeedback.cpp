/*
 * Keeps each pressed widget's scale under its pointer, so that several buttons can be held at
 * once, and runs a short scale action down on the press and back on the release.
 */
#include "play/ButtonPressFeedback.h"

#include "engine/actions/ScaleTo.h"

void ButtonPressFeedback::apply(engine::TouchEventType event, engine::Widget* widget) {
    if (!widget) return;
    float x = 0.f;
    float y = 0.f;
    switch (event) {
    case engine::TouchEventType::Began: {
        const Scale rest{widget->getScaleX(), widget->getScaleY()};
        restScales_[widget] = rest;
        // A widget at scale 1.5 shrinks to 1.2.
        x = rest.x * kPressedFactor;
        y = rest.y * kPressedFactor;
        break;
    }
    case engine::TouchEventType::Ended:
    case engine::TouchEventType::Canceled: {
        const auto found = restScales_.find(widget);
        // A release without a remembered press has no scale to return to.
        if (found == restScales_.end()) return;
        x = found->second.x;
        y = found->second.y;
        restScales_.erase(found);
        break;
    }
    case engine::TouchEventType::Moved: return;
    }
    widget->stopActionByTag(kActionTag);
    engine::Action* scale = engine::ScaleTo::create(kSeconds, x, y);
    scale->setTag(kActionTag);
    widget->runAction(scale);
}
