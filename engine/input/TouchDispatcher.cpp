/*
 * Routes each touch event through dispatch to beginTouch, moveTouch or finishTouch, which call the
 * delegates. A begin asks the handlers in order and records in claims_ who took the touch; its
 * moves and its end go to those claimers alone. Callbacks may re-enter the dispatcher, so while
 * dispatching_ is above zero a removed handler is only flagged, the delivery loops test that flag
 * before each call, and the outermost dispatch frees it.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

TouchDispatcher::~TouchDispatcher() {
    for (auto& entry : touches_) entry.second->release();
}

// Flagged entries are skipped because a delegate removed and added again during a dispatch has
// two: the old one awaiting the purge and a live one.
TouchDispatcher::Handler* TouchDispatcher::findLiveHandler(const TouchDelegate* delegate) const {
    for (const auto& handler : handlers_)
        if (handler->delegate == delegate && !handler->removed) return handler.get();
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) {
        Log::error("TouchDispatcher::addTargetedDelegate: null delegate");
        return;
    }
    if (Handler* existing = findLiveHandler(delegate)) {
        existing->priority = priority;
        existing->swallows = swallowsTouches;
        // The handler object stays the same, so claims it already holds survive the new
        // registration.
        existing->order = ++nextOrder_;
        return;
    }
    // Each handler is allocated on its own so that its address holds when the vector grows;
    // claims_ and the lists being walked keep raw pointers to it.
    handlers_.push_back(std::make_unique<Handler>(Handler{delegate, priority, swallowsTouches, ++nextOrder_, false}));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    Handler* handler = findLiveHandler(delegate);
    if (!handler) return;
    handler->removed = true;
    // Claims go before any purge, or claims_ would point at a freed handler.
    dropClaimsOf(handler);
    if (dispatching_ == 0) purgeRemovedHandlers();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& handler : handlers_) handler->removed = true;
    claims_.clear();
    // A dispatch in progress holds its own reference to the touch it delivers.
    for (auto& entry : touches_) entry.second->release();
    touches_.clear();
    if (dispatching_ == 0) purgeRemovedHandlers();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const { return findLiveHandler(delegate) != nullptr; }

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    if (Handler* handler = findLiveHandler(delegate)) handler->priority = priority;
}

Touch* TouchDispatcher::getTouch(int touchId) const {
    auto it = touches_.find(touchId);
    return it == touches_.end() ? nullptr : it->second;
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::orderedHandlers() const {
    std::vector<Handler*> ordered;
    ordered.reserve(handlers_.size());
    for (const auto& handler : handlers_)
        if (!handler->removed) ordered.push_back(handler.get());
    // Delegates A, B and C added in that order with priorities 0, -1 and 0 are asked as B, C, A.
    std::sort(ordered.begin(), ordered.end(), [](const Handler* a, const Handler* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order > b->order;
    });
    return ordered;
}

bool TouchDispatcher::wouldOffer(const TouchDelegate* delegate, const Vec2& location) const {
    if (!enabled_ || !findLiveHandler(delegate)) return false;
    for (const Handler* handler : orderedHandlers()) {
        if (handler->delegate == delegate) return true;
        // A delegate that claims without swallowing doesn't block the ones after it, just as in
        // beginTouch.
        if (handler->swallows && handler->delegate->claimsTouchAt(location)) return false;
    }
    return false;
}

void TouchDispatcher::dispatch(TouchPhase phase, int touchId, const Vec2& location) {
    if (!enabled_) return;
    ++dispatching_;
    switch (phase) {
    case TouchPhase::Began:
        beginTouch(touchId, location);
        break;
    case TouchPhase::Moved:
        moveTouch(touchId, location);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        finishTouch(phase, touchId, location);
        break;
    }
    if (--dispatching_ == 0) purgeRemovedHandlers();
}

void TouchDispatcher::beginTouch(int touchId, const Vec2& location) {
    // A begin on an id still down means its end was lost (a missed release);
    // the old touch's claimers must not wait for it forever.
    if (Touch* old = getTouch(touchId)) finishTouch(TouchPhase::Cancelled, touchId, old->getLocation());

    // The reference from new belongs to touches_ and is given up in finishTouch,
    // removeAllDelegates or the destructor.
    Touch* touch = new Touch(touchId, location);
    touches_[touchId] = touch;
    claims_[touchId];
    // Our own hold: a callback may forget every touch (removeAllDelegates).
    touch->retain();
    for (Handler* handler : orderedHandlers()) {
        // A nested dispatch may have ended or replaced this touch.
        if (getTouch(touchId) != touch) break;
        if (handler->removed) continue;
        const bool claimed = handler->delegate->onTouchBegan(touch);
        // A delegate may return true after removing itself or after the touch was ended inside its
        // callback. Recording that claim would leave an entry for a handler about to be freed or a
        // touch already gone.
        if (!claimed || handler->removed || getTouch(touchId) != touch) continue;
        claims_[touchId].push_back(handler);
        if (handler->swallows) break;
    }
    touch->release();
}

void TouchDispatcher::moveTouch(int touchId, const Vec2& location) {
    Touch* touch = getTouch(touchId);
    if (!touch) return;
    // A callback may end this touch, which releases the map's reference while the loop still uses
    // the object.
    touch->retain();
    touch->moveTo(location);
    // Copied because a callback that removes a delegate erases from the stored list during the
    // walk.
    const std::vector<Handler*> claimers = claims_[touchId];
    for (Handler* handler : claimers) {
        if (getTouch(touchId) != touch) break;
        if (handler->removed) continue;
        const std::vector<Handler*>& current = claims_[touchId];
        if (std::find(current.begin(), current.end(), handler) == current.end()) continue;
        handler->delegate->onTouchMoved(touch);
    }
    touch->release();
}

void TouchDispatcher::finishTouch(TouchPhase phase, int touchId, const Vec2& location) {
    auto found = touches_.find(touchId);
    if (found == touches_.end()) return;
    // Forget the touch before calling anyone, so a callback may begin a new
    // touch on the same id. The map's reference becomes ours.
    Touch* touch = found->second;
    touches_.erase(found);
    std::vector<Handler*> claimers;
    auto claimed = claims_.find(touchId);
    if (claimed != claims_.end()) {
        claimers = std::move(claimed->second);
        claims_.erase(claimed);
    }
    // An end at the last known point leaves the previous location alone, so getDelta still reports
    // the final move instead of zero.
    if (location != touch->getLocation()) touch->moveTo(location);
    for (Handler* handler : claimers) {
        // The claimers were moved out of claims_, where dropClaimsOf can't reach them, so this
        // flag alone stops calls to a delegate removed by an earlier callback.
        if (handler->removed) continue;
        if (phase == TouchPhase::Ended) {
            handler->delegate->onTouchEnded(touch);
        } else {
            handler->delegate->onTouchCancelled(touch);
        }
    }
    touch->release();
}

void TouchDispatcher::dropClaimsOf(const Handler* handler) {
    for (auto& entry : claims_) std::erase(entry.second, handler);
}

// Runs only with dispatching_ at zero, since the loops of a running dispatch hold raw handler
// pointers.
void TouchDispatcher::purgeRemovedHandlers() {
    std::erase_if(handlers_, [](const std::unique_ptr<Handler>& handler) { return handler->removed; });
}

} // namespace engine
