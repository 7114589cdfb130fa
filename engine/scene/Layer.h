#pragma once
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that covers the visible area (anchor (0,0) at its position) and can
// take touches and keys. The registration with the dispatchers follows the
// layer's running state, so a layer off screen never gets input. A layer
// registers before its children enter, so among equal priorities a child
// layer (drawn on top) is asked first.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create() { return createRef<Layer>(); }
    bool init() override;
    ~Layer() override;
    const char* getClassName() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lower priorities are asked first.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // A layer that claims every touch (a dialog's block over what lies
    // behind it, a wait screen) takes each touch that reaches it; other
    // layers claim none unless they say otherwise.
    void setClaimsEveryTouch(bool claims) { claimsEveryTouch_ = claims; }
    bool isClaimingEveryTouch() const { return claimsEveryTouch_; }

    bool onTouchBegan(Touch*) override { return claimsEveryTouch_; }
    bool claimsTouchAt(const Vec2&) override { return claimsEveryTouch_; }

    void onEnter() override;
    void onExit() override;

private:
    bool isTouchRegistrationWanted() const { return running_ && touchEnabled_; }
    void registerTouch();
    void unregisterTouch();
    void registerKeypad();
    void unregisterKeypad();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool claimsEveryTouch_ = false;
};

} // namespace engine
