/*
 * Runs the game one frame at a time and converts between design units and pixels. mainLoop()
 * applies the waiting scene, hands out the queued input, lets the scheduler and the actions
 * advance, then draws. Scene changes and input requested in between only fill nextScene_ and
 * input_, so a scene is not torn down under its own touch handlers or timers. The size setters end
 * in updateVisibleArea(), whose visible size both the pixel conversion and the drawing rely on.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/KeyboardDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoreTransaction.h"

namespace engine {

Director& Director::getInstance() {
    static Director director;
    return director;
}

// Members are built in the order the class declares them, so touchDispatcher_ has to stay declared
// before focusNavigator_, which takes a reference to it.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      keyboardDispatcher_(std::make_unique<KeyboardDispatcher>()),
      focusNavigator_(std::make_unique<FocusNavigator>(*touchDispatcher_)),
      clock_(std::make_unique<SimulatedClock>()) {
    updateVisibleArea();
}

// The director lives until exit; by then reset() has released the scenes.
Director::~Director() = default;

void Director::setFrameSize(const Size& pixels) {
    // Refused before anything is stored, since updateVisibleArea() divides by scales derived from
    // this size.
    if (pixels.width <= 0.f || pixels.height <= 0.f) {
        Log::error(formatString("Director: frame size %.0fx%.0f refused", pixels.width, pixels.height));
        return;
    }
    frameSize_ = pixels;
    updateVisibleArea();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        Log::error("Director: design resolution must be positive");
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateVisibleArea();
}

void Director::updateVisibleArea() {
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    visibleOrigin_ = Vec2();
    switch (policy_) {
    case ResolutionPolicy::FixedHeight:
        scale_ = sy;
        visibleSize_ = Size(frameSize_.width / sy, designSize_.height);
        break;
    case ResolutionPolicy::FixedWidth:
        scale_ = sx;
        // With a 720x1280 design on a 1080x2340 frame, sx is 1.5 and the visible area becomes
        // 720x1560: a taller frame shows more height at the same scale.
        visibleSize_ = Size(designSize_.width, frameSize_.height / sx);
        break;
    case ResolutionPolicy::ExactFit:
    case ResolutionPolicy::ShowAll:
    case ResolutionPolicy::NoBorder:
        // The game uses only the two fixed policies; the others show the whole
        // design area, letterboxed.
        scale_ = std::min(sx, sy);
        visibleSize_ = designSize_;
        break;
    }
}

// Takes off the centring bars, then scales and flips y. For a 720x1280 design under ShowAll on a
// 1440x1280 frame the scale is 1 and offsetX is 360, so pixel (360, 0) becomes (0, 1280), the top
// left corner of the design.
Vec2 Director::convertFramePixelToDesign(const Vec2& pixel) const {
    const float offsetX = (frameSize_.width - visibleSize_.width * scale_) * 0.5f;
    const float offsetY = (frameSize_.height - visibleSize_.height * scale_) * 0.5f;
    return {(pixel.x - offsetX) / scale_, visibleSize_.height - (pixel.y - offsetY) / scale_};
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::replaceScene: null scene");
        return;
    }
    // A second call before the next frame replaces the scene still waiting, which is then never
    // entered.
    safeRetainAssign(nextScene_, scene);
}

void Director::setNextScene() {
    if (!nextScene_) return;
    Scene* old = runningScene_;
    // The reference held by nextScene_ passes to runningScene_ without another retain; it is given
    // up when this scene is itself replaced, or in reset().
    runningScene_ = nextScene_;
    // Cleared before the callbacks below, so a replaceScene() made from onEnter() or onExit()
    // stays pending for the next frame instead of being lost.
    nextScene_ = nullptr;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::queueTouch(TouchPhase phase, int touchId, const Vec2& designLocation) {
    // The trailing key is filler: mainLoop() reads it only when isKey is set, just as it ignores
    // the touch fields of a key.
    input_.push_back({false, phase, touchId, designLocation, KeypadKey::Back});
}

void Director::queueKey(KeypadKey key) { input_.push_back({true, TouchPhase::Began, 0, Vec2(), key}); }

void Director::mainLoop(float dt) {
    deltaTime_ = dt;
    clock_->advance(dt);
    {
        // What the frame's code stores reaches the disk in one write, once
        // the frame's work is done: a purchase or a win all at once.
        StoreTransaction frameStore;
        setNextScene();

        std::vector<QueuedInput> input;
        // Swapped out because handlers may queue more input: that lands in input_ for the next
        // frame and cannot reallocate the vector being walked.
        input.swap(input_);
        for (const QueuedInput& event : input) {
            if (event.isKey) {
                keypadDispatcher_->dispatch(event.key);
            } else {
                touchDispatcher_->dispatch(event.phase, event.touchId, event.location);
            }
        }

        // Checked after the input, which is delivered even while paused, so a handler can resume
        // the game. A pause made by a handler holds from this very frame; one made inside the
        // scheduler still lets this frame's actions run.
        if (!paused_) {
            scheduler_->update(dt);
            actionManager_->update(dt);
        }
    }

    if (renderer_) drawScene(*renderer_);
    ++totalFrames_;
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene(Renderer& renderer) {
    const Size out = renderer.getOutputSize();
    // Design units (y up) to the output's pixels (y down), centred.
    const float scale = std::min(out.width / visibleSize_.width, out.height / visibleSize_.height);
    const float offsetX = (out.width - visibleSize_.width * scale) * 0.5f;
    const float offsetY = (out.height - visibleSize_.height * scale) * 0.5f;
    // The scale comes from the output's size, not from scale_, so a target of another size gets
    // the whole visible area. For 720x1280 visible on a 360x640 output the scale is 0.5 and the y
    // offset 640, which puts design y 1280 at pixel row 0.
    renderer.setViewTransform({scale, 0.f, 0.f, -scale, offsetX, out.height - offsetY});
    renderer.beginFrame(clearColor_);
    if (runningScene_) runningScene_->visit(renderer, AffineTransform::identity(), 255);
    focusNavigator_->draw(renderer);
    renderer.endFrame();
}

void Director::reset() {
    input_.clear();
    // The pending scene was not entered, so it is released without the exit callbacks.
    if (nextScene_) safeRelease(nextScene_);
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        safeRelease(runningScene_);
    }
    // Cleared after the scene has left, so work its exit callbacks still add is dropped too.
    // Sizes, renderer and clock are kept for the next run.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    keyboardDispatcher_->removeAllDelegates();
    focusNavigator_->reset();
    AutoreleasePool::getInstance().clear();
    paused_ = false;
    totalFrames_ = 0;
    deltaTime_ = 0.f;
}

} // namespace engine
