/*
 * Tests how touches reach widgets through a UILayer: which widget is hit, which events its
 * listener gets, and how the layer shares touches with another layer. The fixture puts one 720 x
 * 1280 panel in the layer, and the tests hang buttons under it whose listeners append "name:event"
 * strings to a shared list. A test sends touches by touch() or tap() and compares that list,
 * clearing it where the next gesture is to be compared on its own. Some also ask widgetAt() or
 * hitTest() directly, which gives the hit without a gesture.
 */
#include "UiFixture.h"

#include <functional>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UILayer.h"

namespace uitest {
namespace {

// Claims each touch it is offered by returning true, so the count tells whether a touch got as far
// as this layer.
class CatchAllLayer : public Layer {
public:
    int began = 0;
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
};

class WidgetTouchTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        layer = UILayer::create();
        scene_->addChild(layer);
        root = Panel::create();
        root->setContentSize(Size(720, 1280));
        layer->addWidget(root);
    }

    // A 100 x 50 button centred at the point, recording its events.
    Button* button(const std::string& name, Vec2 at, Node* parent = nullptr) {
        Button* b = Button::create();
        b->setName(name);
        b->setContentSize(Size(100, 50));
        b->setPosition(at);
        b->addTouchEventListener([this](Widget* sender, TouchEventType type) {
            events.push_back(sender->getName() + ":" + typeName(type));
        });
        (parent ? parent : root)->addChild(b);
        return b;
    }

    static std::string typeName(TouchEventType type) {
        switch (type) {
        case TouchEventType::Began: return "began";
        case TouchEventType::Moved: return "moved";
        case TouchEventType::Ended: return "ended";
        case TouchEventType::Canceled: return "canceled";
        }
        return "?";
    }

    UILayer* layer = nullptr;
    Panel* root = nullptr;
    std::vector<std::string> events;
};

// Each case makes one change to a button or its holder and then checks the hit twice, by asking
// the layer and by a real tap. Being hidden passes down from the parent, while being disabled does
// not: a button in a disabled holder still gets its click.
TEST_F(WidgetTouchTest, OnlyShownEnabledTouchableWidgetsAreHit) {
    struct Case {
        const char* name;
        std::function<void(Button*, Panel* holder)> change;
        bool hit;
    };
    const Case cases[] = {
        {"plain", [](Button*, Panel*) {}, true},
        {"disabled", [](Button* b, Panel*) { b->setEnabled(false); }, false},
        {"not bright but enabled", [](Button* b, Panel*) { b->setBright(false); }, true},
        {"hidden", [](Button* b, Panel*) { b->setVisible(false); }, false},
        {"hidden parent", [](Button*, Panel* holder) { holder->setVisible(false); }, false},
        {"not touch enabled", [](Button* b, Panel*) { b->setTouchEnabled(false); }, false},
        {"disabled parent", [](Button*, Panel* holder) { holder->setEnabled(false); }, true},
        {"under a picture that takes no touches",
         [](Button* b, Panel*) {
             // The 400 x 400 picture covers the whole 100 x 50 button and its z-order of 10 draws
             // it on top, yet the touch must fall through to the button.
             ImageView* cover = ImageView::create();
             cover->setContentSize(Size(400, 400));
             b->getParent()->addChild(cover, 10);
             cover->setPosition(b->getPosition());
         },
         true},
        {"outside its clipping parent",
         [](Button*, Panel* holder) {
             // The holder shrinks to 10 x 10 while the button stays at (360, 640), far outside the
             // area that is left after clipping.
             holder->setClippingEnabled(true);
             holder->setContentSize(Size(10, 10));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new holder and button for each case keep one case's change from reaching the next.
        root->removeAllChildren();
        events.clear();
        Panel* holder = Panel::create();
        holder->setContentSize(Size(720, 1280));
        root->addChild(holder);
        Button* b = button("b", {360, 640}, holder);
        c.change(b, holder);
        EXPECT_EQ(layer->widgetAt({360, 640}), c.hit ? b : nullptr);
        tap({360, 640});
        const std::vector<std::string> clicked{"b:began", "b:ended"};
        EXPECT_EQ(events, c.hit ? clicked : std::vector<std::string>());
    }
}

TEST_F(WidgetTouchTest, HitTestFollowsTheWidgetsTransform) {
    Panel* holder = Panel::create();
    holder->setPosition(100, 100);
    holder->setScale(2.f);
    root->addChild(holder);
    // The centre lands at 100 + 2 * 50 = 200 on both axes. Without the rotation the box would span
    // x 100..300 and y 150..250, so (200, 290) would miss and (290, 200) would hit, the reverse of
    // what is expected below.
    Button* b = button("b", {50, 50}, holder);
    b->setRotation(90.f);
    // In the world the 100 x 50 box, turned upright and doubled, spans
    // x 150..250 and y 100..300 around (200, 200).
    EXPECT_TRUE(b->hitTest({200, 290}));
    EXPECT_TRUE(b->hitTest({160, 200}));
    EXPECT_FALSE(b->hitTest({290, 200}));
    EXPECT_FALSE(b->hitTest({200, 310}));
}

TEST_F(WidgetTouchTest, AClickNeedsTheReleaseInside) {
    // The button spans x 310..410 and y 615..665. Moving to x 600 leaves it and (370, 645) is
    // inside again; the pressed state follows the finger, while "moved" is reported in both
    // places.
    Button* b = button("b", {360, 640});
    touch(TouchPhase::Began, {360, 640});
    EXPECT_TRUE(b->isPressed());
    touch(TouchPhase::Moved, {600, 640});
    EXPECT_FALSE(b->isPressed());
    touch(TouchPhase::Moved, {370, 645});
    EXPECT_TRUE(b->isPressed());
    touch(TouchPhase::Ended, {370, 645});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:moved", "b:moved", "b:ended"}));

    events.clear();
    // The release at y 900 is outside the button, so the press ends in "canceled" instead of
    // "ended".
    touch(TouchPhase::Began, {360, 640});
    touch(TouchPhase::Moved, {360, 900});
    touch(TouchPhase::Ended, {360, 900});
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:moved", "b:canceled"}));

    events.clear();
    touch(TouchPhase::Began, {360, 640});
    // A touch the system cancels gives "canceled" even though the finger is still inside.
    touch(TouchPhase::Cancelled, {360, 640});
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:canceled"}));
    EXPECT_FALSE(b->isPressed());
}

TEST_F(WidgetTouchTest, AWidgetThatStopsTakingTouchesMidPressGetsNoMoreEvents) {
    const std::function<void(Button*)> changes[] = {
        [](Button* b) { b->setEnabled(false); },
        [](Button* b) { b->getParent()->setVisible(false); },
        [](Button* b) { b->removeFromParent(); },
    };
    for (const auto& change : changes) {
        root->removeAllChildren();
        // The second change hides the button's parent, which is root itself; left hidden, it would
        // keep the third round's press from hitting anything.
        root->setVisible(true);
        events.clear();
        Button* b = button("b", {360, 640});
        // The third change takes the button out of its parent, so this reference keeps it alive
        // for the isPressed() check; the release() at the end of the round balances it.
        b->retain();
        touch(TouchPhase::Began, {360, 640});
        change(b);
        touch(TouchPhase::Moved, {365, 640});
        touch(TouchPhase::Ended, {365, 640});
        // Not even a "canceled" is sent: the press is dropped silently, and the layer lets go of
        // the widget too.
        EXPECT_EQ(events, std::vector<std::string>{"b:began"});
        EXPECT_FALSE(b->isPressed());
        EXPECT_EQ(layer->getTouchedWidget(), nullptr);
        b->release();
    }
}

TEST_F(WidgetTouchTest, TheTopmostWidgetInDrawingOrderGetsTheTouch) {
    // The buttons span x 310..410 and 330..430, so x 370 lies in both and the drawing order
    // decides.
    Button* early = button("early", {360, 640});
    Button* late = button("late", {380, 640});
    EXPECT_EQ(layer->widgetAt({370, 640}), late);
    early->setLocalZOrder(5);
    EXPECT_EQ(layer->widgetAt({370, 640}), early);
    early->setLocalZOrder(0);  // a new z-order also counts as arriving last
    EXPECT_EQ(layer->widgetAt({370, 640}), early);
    // A child drawn on top of its parent wins; one behind it (negative z) loses.
    early->removeFromParent();
    // (50, 25) is the middle of the 100 x 50 parent, so the child's centre falls on the parent's,
    // at (380, 640).
    Button* child = button("child", {50, 25}, late);
    EXPECT_EQ(layer->widgetAt({380, 640}), child);
    child->setLocalZOrder(-1);
    EXPECT_EQ(layer->widgetAt({380, 640}), late);
    // With the parent no longer taking touches, the child behind it gets them, so switching a
    // parent's touches off does not switch off its children's.
    late->setTouchEnabled(false);
    EXPECT_EQ(layer->widgetAt({380, 640}), child);
    tap({380, 640});
    EXPECT_EQ(events, (std::vector<std::string>{"child:began", "child:ended"}));
}

TEST_F(WidgetTouchTest, TheLayerSwallowsOnlyTouchesThatHitAWidget) {
    CatchAllLayer* behind = createRef<CatchAllLayer>();
    behind->setTouchEnabled(true);
    // The layer with the lower number is asked first. At 10 this one comes after the UI layer and
    // sees just the touches that hit no widget.
    behind->setTouchPriority(10);
    scene_->addChild(behind);
    button("b", {360, 640});

    tap({100, 100});
    EXPECT_EQ(behind->began, 1);
    EXPECT_TRUE(events.empty());
    tap({360, 640});
    EXPECT_EQ(behind->began, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:ended"}));

    // A layer asked first that claims everything hides the widgets until the
    // UI layer takes a lower priority.
    behind->setTouchPriority(-10);
    tap({360, 640});
    EXPECT_EQ(behind->began, 2);
    layer->setTouchPriority(-20);
    tap({360, 640});
    EXPECT_EQ(behind->began, 2);
    // Two events came from the first tap on the button and two from the last; the tap in between
    // was claimed by the other layer and added none.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(WidgetTouchTest, AListenerMayRemoveTheLayerOrItsWidget) {
    Button* b = button("b", {360, 640});
    // This listener takes the place of the one button() set, which is why the expected list has a
    // bare "began" and no "b:began". Removing the sender in "began" also means that the release
    // which follows reports nothing.
    b->addTouchEventListener([this](Widget* sender, TouchEventType type) {
        events.push_back(typeName(type));
        if (type == TouchEventType::Began) sender->removeFromParent();
    });
    tap({360, 640});
    EXPECT_EQ(events, std::vector<std::string>{"began"});

    events.clear();
    Button* again = button("again", {360, 640});
    again->addTouchEventListener([this](Widget*, TouchEventType type) {
        events.push_back(typeName(type));
        if (type == TouchEventType::Ended) layer->removeFromParent();
    });
    tap({360, 640});
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    // The UI layer was the scene's one child, so the count drops to zero. It was removed from
    // inside its own touch handling, so the layer and button pointers are not used after the tap.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    step();
}

} // namespace
} // namespace uitest
