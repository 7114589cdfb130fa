#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchDelegate;

// Targeted touch dispatch. Delegates are asked in priority order (lower
// value first; equal priorities: the later registration first, so a layer
// added on top wins). A delegate that claims a touch-began receives that
// touch's moves and end; when it swallows touches, delegates after it never
// see the touch. Several touch ids can be down at once, each with its own
// claimers.
//
// Adding or removing delegates while dispatching is safe: a delegate removed
// during dispatch is not called again and loses its claims; one added is not
// asked about the touch being dispatched. The dispatcher never touches a
// delegate after calling it, so a delegate may destroy itself (after removing
// itself) from inside a callback.
//
// A touch ends or is cancelled only for an id that is down; other ids are
// ignored. A touch that begins on an id already down cancels the old touch
// first. Touches are retained while down.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    // Registering a delegate again updates its priority and swallowing and
    // counts as a new registration for the order among equal priorities.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    // Also forgets the touches that are down, without calling anyone.
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;
    // Keeps the delegate's claims and its place among equal priorities.
    void setPriority(TouchDelegate* delegate, int priority);

    // While off, incoming touches are dropped.
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchEvents() const { return enabled_; }

    // Location in design units.
    void dispatch(TouchPhase phase, int touchId, const Vec2& location);

    // Whether a touch beginning at this location now would be offered to
    // the delegate: it is registered, events are on, and no delegate asked
    // before it claims and swallows the touch (TouchDelegate::claimsTouchAt).
    // Calls no onTouchBegan.
    bool wouldOffer(const TouchDelegate* delegate, const Vec2& location) const;

    // The touch down on this id, or null.
    Touch* getTouch(int touchId) const;
    size_t getTouchCount() const { return touches_.size(); }

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned long order;
        bool removed;
    };

    Handler* findLiveHandler(const TouchDelegate* delegate) const;
    std::vector<Handler*> orderedHandlers() const;
    void beginTouch(int touchId, const Vec2& location);
    void moveTouch(int touchId, const Vec2& location);
    void finishTouch(TouchPhase phase, int touchId, const Vec2& location);
    void dropClaimsOf(const Handler* handler);
    // Frees handlers removed during dispatch once no dispatch is running.
    void purgeRemovedHandlers();

    std::vector<std::unique_ptr<Handler>> handlers_;
    std::map<int, Touch*> touches_;
    // Claimers of each touch id, in the order they claimed it.
    std::map<int, std::vector<Handler*>> claims_;
    unsigned long nextOrder_ = 0;
    bool enabled_ = true;
    int dispatching_ = 0;
};

} // namespace engine
