#pragma once
#include <map>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchDelegate;

// Targeted touch dispatch. Delegates are asked in priority order (lower
// value first; equal priorities: the later registration first, so a layer
// added on top wins). A delegate that claims a touch-began receives that
// touch's moves and end; when it swallows touches, delegates after it never
// see the touch. Adding or removing delegates while dispatching is safe.
class TouchDispatcher {
public:
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;
    void setPriority(TouchDelegate* delegate, int priority);

    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchEvents() const { return enabled_; }

    // Location in design units.
    void dispatch(TouchPhase phase, int touchId, const Vec2& location);

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned long order;
        bool removed;
    };
    std::vector<Handler*> orderedHandlers();
    std::vector<Handler*> handlers_;
    std::map<int, Touch*> touches_;
    std::map<int, std::vector<TouchDelegate*>> claims_;
    unsigned long nextOrder_ = 0;
    bool enabled_ = true;
    int dispatching_ = 0;
};

} // namespace engine
