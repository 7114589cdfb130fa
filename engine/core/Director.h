#pragma once
#include <memory>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/core/ResolutionPolicy.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"

namespace engine {

class ActionManager;
class FocusNavigator;
class KeyboardDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Owns the running scene and the frame. One frame (mainLoop):
//   1. apply a pending scene change;
//   2. deliver the input queued since the last frame;
//   3. run the scheduler (per-frame updates by priority, then timers), then actions;
//   4. draw, when a renderer is set;
//   5. drain the autorelease pool.
class Director {
public:
    static Director& getInstance();

    // Window (or offscreen target) size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Visible area in design units. Fixed width: 720 wide, height from the
    // frame's ratio; fixed height: the design height, width from the ratio.
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    Size getWinSize() const { return visibleSize_; }
    // Pixels per design unit.
    float getContentScale() const { return scale_; }
    // A frame pixel (origin top left, y down) to design units.
    Vec2 convertFramePixelToDesign(const Vec2& pixel) const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Both take effect at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getPendingScene() const { return nextScene_; }

    // While paused the scheduler and actions stand still; drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Input is queued and delivered at the next frame.
    void queueTouch(TouchPhase phase, int touchId, const Vec2& designLocation);
    void queueKey(KeypadKey key);

    void mainLoop(float dt);
    // Draws the running scene into a renderer (used by mainLoop and for
    // screenshots of the current frame).
    void drawScene(Renderer& renderer);

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return *keypadDispatcher_; }
    KeyboardDispatcher& getKeyboardDispatcher() { return *keyboardDispatcher_; }
    // Keyboard and pad focus over the running scene; its ring is drawn over
    // the scene.
    FocusNavigator& getFocusNavigator() { return *focusNavigator_; }

    // Simulated by default; live runs set a SystemClock.
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Clock& getClock() { return *clock_; }

    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Leaves the running scene, drops pending input, scheduled work, actions
    // and focus, and drains the pool; the director can be used again
    // afterwards.
    void reset();

private:
    Director();
    ~Director();
    void updateVisibleArea();
    void setNextScene();

    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int touchId;
        Vec2 location;
        KeypadKey key;
    };

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<KeyboardDispatcher> keyboardDispatcher_;
    std::unique_ptr<FocusNavigator> focusNavigator_;
    std::unique_ptr<Clock> clock_;
    std::vector<QueuedInput> input_;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Renderer* renderer_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};

    Size frameSize_{720.f, 1280.f};
    Size designSize_{720.f, 1280.f};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size visibleSize_{720.f, 1280.f};
    Vec2 visibleOrigin_;
    float scale_ = 1.f;

    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0.f;
    unsigned long totalFrames_ = 0;
    bool paused_ = false;
};

} // namespace engine
