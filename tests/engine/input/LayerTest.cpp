/*
 * Drives layers through the running director: touches and keys are queued, one main loop step
 * delivers them, and the layers log what they receive into the fixture's event list. The tests
 * cover when a layer is registered for input, how priority and tree order decide who is asked
 * first, and what happens when a layer is destroyed inside its own callback. The fixture runs a
 * new scene for each test and resets the shared director afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;
using Events = std::vector<std::string>;

class InputLayer : public Layer {
public:
    // May stay null; record then drops the entry.
    Events* events = nullptr;
    std::string label;
    // The answer to onTouchBegan: true claims the touch, so its end is delivered to this layer
    // too.
    bool claims = true;
    std::function<void()> onEnded;

    bool onTouchBegan(Touch*) override {
        record("began");
        return claims;
    }
    void onTouchEnded(Touch*) override {
        record("ended");
        // A copy: the hook may destroy this layer, and with it onEnded.
        if (std::function<void()> hook = onEnded) hook();
    }
    void keyBackClicked() override { record("back"); }
    void keyMenuClicked() override { record("menu"); }

private:
    void record(const char* what) {
        if (events) events->push_back(label + ":" + what);
    }
};

struct LayerTest : ::testing::Test {
    Scene* scene = nullptr;
    Events events;

    void SetUp() override {
        Director& director = Director::getInstance();
        director.setFrameSize(Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
        scene = Scene::create();
        director.runWithScene(scene);
        // From here on the scene is running, so a layer added by a test is registered for input
        // inside addChild.
        step();
    }
    void TearDown() override {
        Director::getInstance().reset();
        // The director is shared between tests and one of them changes the frame size, so it is
        // put back here.
        Director::getInstance().setFrameSize(Size(720.f, 1280.f));
    }

    static void step() { Director::getInstance().mainLoop(kDt); }
    static TouchDispatcher& touches() { return Director::getInstance().getTouchDispatcher(); }
    static void tapAndStep(Vec2 at = {100.f, 100.f}) {
        Director& director = Director::getInstance();
        // Both phases are queued before the step, so the whole tap is delivered within one frame.
        director.queueTouch(TouchPhase::Began, 0, at);
        director.queueTouch(TouchPhase::Ended, 0, at);
        step();
    }
    InputLayer* layer(const std::string& label) {
        auto* l = createRef<InputLayer>();
        l->events = &events;
        l->label = label;
        return l;
    }
};

} // namespace

TEST_F(LayerTest, CoversTheVisibleAreaFromItsOrigin) {
    // This frame is taller in proportion than the design, about 2.17 against 1.78, so a layer that
    // took the design size instead of the visible size could be told apart.
    Director::getInstance().setFrameSize(Size(1080.f, 2340.f));
    Layer* l = Layer::create();
    EXPECT_EQ(l->getContentSize(), Director::getInstance().getVisibleSize());
    // Whatever its anchor, a layer is placed by its bottom-left corner.
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->getBoundingBox().origin, Vec2(0.f, 0.f));
    l->setPosition(10.f, 20.f);
    EXPECT_EQ(l->convertToWorldSpace(Vec2(0.f, 0.f)), Vec2(10.f, 20.f));
}

TEST_F(LayerTest, TouchRegistrationFollowsRunningStateAndTouchEnabled) {
    InputLayer* l = layer("l");
    // Keeps the layer alive while it has no parent, before the first addChild and after the
    // removals; the release at the end balances it.
    l->retain();
    l->setTouchEnabled(true);
    EXPECT_FALSE(touches().hasDelegate(l)) << "not running yet";

    scene->addChild(l);
    EXPECT_TRUE(touches().hasDelegate(l));
    tapAndStep();
    EXPECT_EQ(events, (Events{"l:began", "l:ended"}));

    l->setTouchEnabled(false);
    EXPECT_FALSE(touches().hasDelegate(l));
    tapAndStep();
    // Still the two entries of the first tap: a disabled layer hears nothing.
    EXPECT_EQ(events.size(), 2u);
    l->setTouchEnabled(true);
    EXPECT_TRUE(touches().hasDelegate(l));

    l->removeFromParent();
    EXPECT_FALSE(touches().hasDelegate(l));
    tapAndStep();
    EXPECT_EQ(events.size(), 2u);

    // A new scene takes the layer's scene off screen.
    scene->addChild(l);
    Director::getInstance().replaceScene(Scene::create());
    // Gives the director a frame in which to carry out the scene change.
    step();
    EXPECT_FALSE(touches().hasDelegate(l));
    l->release();
}

TEST_F(LayerTest, KeypadRegistrationFollowsRunningStateAndKeypadEnabled) {
    Director& director = Director::getInstance();
    InputLayer* l = layer("l");
    l->retain();
    l->setKeypadEnabled(true);
    // The keypad is enabled, but the layer has no running parent yet, so this key must go unheard.
    director.queueKey(KeypadKey::Back);
    step();
    EXPECT_TRUE(events.empty());

    scene->addChild(l);
    director.queueKey(KeypadKey::Back);
    director.queueKey(KeypadKey::Menu);
    step();
    EXPECT_EQ(events, (Events{"l:back", "l:menu"}));

    // Both ways of losing the keys are tried: first disabled while running, then enabled but taken
    // off the scene. The count of two must survive both.
    l->setKeypadEnabled(false);
    director.queueKey(KeypadKey::Back);
    step();
    l->setKeypadEnabled(true);
    l->removeFromParent();
    director.queueKey(KeypadKey::Back);
    step();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(director.getKeypadDispatcher().hasDelegate(l));
    l->release();
}

TEST_F(LayerTest, PriorityAndSwallowingChangesTakeEffectWhileRunning) {
    InputLayer* below = layer("below");
    InputLayer* above = layer("above");
    for (InputLayer* l : {below, above}) {
        l->setTouchEnabled(true);
        scene->addChild(l);
    }
    tapAndStep();
    // At equal priority the layer added later is asked first; it claims and swallows the touch, so
    // below is not asked.
    EXPECT_EQ(events, (Events{"above:began", "above:ended"}));

    events.clear();
    // Lower numbers are asked earlier. below now comes first and, still swallowing, keeps the
    // touch from above.
    below->setTouchPriority(-1);
    tapAndStep();
    EXPECT_EQ(events, (Events{"below:began", "below:ended"}));

    events.clear();
    below->setSwallowsTouches(false);
    tapAndStep();
    // Once below stops swallowing, both claim the touch, and its end follows the same order as its
    // beginning.
    EXPECT_EQ(events, (Events{"below:began", "above:began", "below:ended", "above:ended"}));
}

TEST_F(LayerTest, ChildLayerIsAskedBeforeItsParentAtEqualPriority) {
    InputLayer* parent = layer("parent");
    InputLayer* child = layer("child");
    parent->setTouchEnabled(true);
    child->setTouchEnabled(true);
    // Neither layer is running at this point; both are registered when the parent enters the scene
    // on the next line, and the child must still come out ahead.
    parent->addChild(child);
    scene->addChild(parent);
    tapAndStep();
    EXPECT_EQ(events, (Events{"child:began", "child:ended"}));
}

TEST_F(LayerTest, LayerRemovingItselfOnReleaseDiesSafelyMidDispatch) {
    InputLayer* base = layer("base");
    base->setTouchEnabled(true);
    // Puts base after the dialog in the asking order, so the dispatcher still has a delegate to
    // call once the dialog has been destroyed.
    base->setTouchPriority(1);
    base->setSwallowsTouches(false);
    scene->addChild(base);

    InputLayer* dialog = layer("dialog");
    dialog->setTouchEnabled(true);
    dialog->setSwallowsTouches(false);
    // The scene holds the only reference: removing it destroys it at once.
    dialog->onEnded = [dialog] { dialog->removeFromParent(); };
    scene->addChild(dialog);
    // The step drains the autorelease pool, which leaves the scene's reference as the last one.
    // Without it the removal would merely lower the count and the dialog would outlive its
    // callback.
    step();
    ASSERT_EQ(dialog->getReferenceCount(), 1u);

    tapAndStep();
    EXPECT_EQ(events, (Events{"dialog:began", "base:began", "dialog:ended", "base:ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tapAndStep();
    // Four entries from the first tap and two more from base alone.
    EXPECT_EQ(events.size(), 6u);
}
