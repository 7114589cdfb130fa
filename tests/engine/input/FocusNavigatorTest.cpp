/*
 * Builds a small live scene, moves a keyboard focus through it and checks which node has the
 * focus, what counts as pressable and what a press sets off. The button helper makes named tap
 * areas whose listeners write into one shared list, so tests compare names and their order instead
 * of pointers. The navigator belongs to the Director singleton and not to the fixture. A press is
 * queued as a touch, so a test has to call step() before it looks for the effect. The first move
 * merely shows the ring on the first pressable, and several tests spend one Next on that before
 * the moves they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/extensions/ScrollView.h"
#include "engine/input/FocusNavigator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

using Move = FocusNavigator::Move;

// A running scene with one UI layer; buttons are 100 x 60 tap areas that
// write "name:began" and "name:ended" when touched.
class FocusNavigatorTest : public uitest::UiFixture {
protected:
    // The base SetUp has to run first, because scene_ is copied from it here. The layer is put in
    // the scene before step(), so a test starts with the layer already in place.
    void SetUp() override {
        UiFixture::SetUp();
        scene = scene_;
        ui = UILayer::create();
        scene->addChild(ui);
        step();
    }

    static FocusNavigator& focus() { return Director::getInstance().getFocusNavigator(); }

    // The position is the centre of the box: a button at (200, 700) covers 150..250 by 670..730.
    // The listener copies the name, since the reference passed in may be gone by the time a touch
    // arrives.
    Widget* button(const std::string& name, Vec2 centre, Node* parent = nullptr) {
        Widget* widget = Widget::create();
        widget->setName(name);
        widget->setContentSize(Size(100.f, 60.f));
        widget->setPosition(centre);
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this, name](Widget*, TouchEventType type) {
            if (type == TouchEventType::Began) events.push_back(name + ":began");
            if (type == TouchEventType::Ended) events.push_back(name + ":ended");
        });
        // Dialog buttons and list rows pass a layer of their own, which has its own touch
        // priority; the others land on the shared ui layer.
        if (parent) {
            parent->addChild(widget);
        } else {
            ui->addWidget(widget);
        }
        return widget;
    }

    // Gives an empty string when nothing has the focus, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string focusedName() {
        const Node* node = focus().focused();
        return node ? node->getName() : "";
    }
    // Asks the navigator afresh on each call and keeps its order, so a comparison checks the
    // reading order as well as the set of names.
    std::vector<std::string> pressableNames() {
        std::vector<std::string> names;
        for (const auto& pressable : focus().pressables(scene)) names.push_back(pressable.node->getName());
        return names;
    }

    Scene* scene = nullptr;
    UILayer* ui = nullptr;
    // Filled by the button listeners in the order the touches arrive. It starts out empty in each
    // test because gtest builds a new fixture object for each one.
    std::vector<std::string> events;
};

// Takes every touch at the priority it is given.
class Block : public Layer {
public:
    // Claiming and swallowing together keep a touch from delegates with a higher priority number.
    // At -10 it sits behind a dialog at -20 and in front of the ui layer.
    static Block* create(int priority) {
        Block* block = createRef<Block>();
        block->setTouchPriority(priority);
        block->setSwallowsTouches(true);
        block->setClaimsEveryTouch(true);
        block->setTouchEnabled(true);
        return block;
    }
};

} // namespace

// A 2 x 2 grid over one wide button: a b / c d / e.
TEST_F(FocusNavigatorTest, MovesFollowReadingOrderAndWrap) {
    // The buttons are created out of reading order, so the sorted result below can't come from the
    // order of creation.
    button("c", {200.f, 600.f});
    button("b", {500.f, 710.f});
    button("a", {200.f, 700.f});  // 10 units lower than b: the same row
    button("d", {500.f, 600.f});
    button("e", {350.f, 400.f});
    EXPECT_EQ(pressableNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    // Right from the end of a row goes on to the next row (d to e), while Left from a and Up from
    // a wrap to e. From e at (350, 400), both c and d are 150 to the side and 200 up, which makes
    // the tie. Down from e finds nothing lower and wraps to a.
    const struct {
        const char* from;
        Move move;
        const char* to;
    } cases[] = {
        {"a", Move::Next, "b"},     {"b", Move::Next, "c"},     {"e", Move::Next, "a"},  {"a", Move::Previous, "e"},
        {"c", Move::Right, "d"},    {"d", Move::Right, "e"},    {"a", Move::Left, "e"},  {"b", Move::Down, "d"},
        {"a", Move::Down, "c"},     {"c", Move::Down, "e"},     {"e", Move::Down, "a"},  {"a", Move::Up, "e"},
        {"e", Move::Up, "c"},  // c and d are as near; the first in reading order wins
        {"d", Move::Up, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Drops the focus left by the case before, so the walk to c.from starts at a: reaching d
        // takes three more Next moves. The ASSERT in the loop ends the test if a move fails, where
        // it would otherwise go round forever.
        focus().reset();
        focus().move(Move::Next);  // shows the ring on a
        while (focusedName() != c.from) ASSERT_TRUE(focus().move(Move::Next));
        EXPECT_TRUE(focus().move(c.move));
        EXPECT_EQ(focusedName(), c.to);
    }
}

// Follows the ring through three states: hidden at the start, shown by a move, and hidden again by
// hideRing(). A move or press made while it is hidden returns false and does no more than show it.
TEST_F(FocusNavigatorTest, TheFirstKeyOnlyShowsTheRingAndPressesGoThroughTheTouchPath) {
    button("a", {200.f, 700.f});
    button("b", {500.f, 700.f});
    EXPECT_FALSE(focus().isRingShown());
    EXPECT_FALSE(focus().move(Move::Next));
    EXPECT_TRUE(focus().isRingShown());
    EXPECT_EQ(focusedName(), "a");

    focus().hideRing();  // the mouse was used
    EXPECT_FALSE(focus().press());
    // The step is needed before the check: a press is a queued touch, so the list would be empty
    // at this point even if one had been sent by mistake.
    step();
    EXPECT_TRUE(events.empty()) << "a press while the ring was hidden only shows it";
    EXPECT_TRUE(focus().isRingShown());

    // Goes to b and not to a, which shows that hiding the ring kept the focus where it was.
    ASSERT_TRUE(focus().move(Move::Next));
    EXPECT_TRUE(focus().press());
    EXPECT_TRUE(events.empty()) << "the press is a queued touch";
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:ended"}));
}

// Gives each unreachable widget a different reason: disabled, without a listener, covered at its
// centre, or above the screen. The offscreen box starts at y 1370, beyond the 1280 units of the
// screen.
TEST_F(FocusNavigatorTest, OnlyWhatAFingerCouldReachIsPressable) {
    Widget* plain = button("plain", {200.f, 1000.f});
    Widget* disabled = button("disabled", {200.f, 900.f});
    disabled->setEnabled(false);
    Widget* silent = Widget::create();  // no listener: pressing it does nothing
    silent->setName("silent");
    silent->setContentSize(Size(100.f, 60.f));
    silent->setPosition(Vec2(200.f, 800.f));
    silent->setTouchEnabled(true);
    ui->addWidget(silent);
    button("covered", {200.f, 700.f});
    // Just 40 x 40 on a button of 100 x 60, so the button's rim stays free. It still drops out,
    // because reach is judged at the centre. The cover has no listener and so isn't listed either.
    Widget* cover = Widget::create();  // takes touches over the other's centre
    cover->setContentSize(Size(40.f, 40.f));
    cover->setPosition(Vec2(200.f, 700.f));
    cover->setTouchEnabled(true);
    ui->addWidget(cover);
    button("offscreen", {200.f, 1400.f});
    EXPECT_EQ(pressableNames(), (std::vector<std::string>{"plain"}));

    // A dialog over the screen: its block claims every touch first.
    UILayer* dialog = UILayer::create();
    // Lower numbers are asked first: the dialog at -20, then the block at -10, then the ui layer.
    dialog->setTouchPriority(-20);
    Block* block = Block::create(-10);
    scene->addChild(block);
    scene->addChild(dialog);
    step();
    button("ok", {360.f, 500.f}, dialog);
    EXPECT_EQ(pressableNames(), (std::vector<std::string>{"ok"}));
    // Without the block the screen under the dialog is in reach again.
    block->setTouchEnabled(false);
    // The order goes by place on the screen and not by touch priority: plain at y 1000 comes
    // before ok at y 500, though the dialog is asked first for touches.
    EXPECT_EQ(pressableNames(), (std::vector<std::string>{"plain", "ok"}));
    (void)plain;
}

TEST_F(FocusNavigatorTest, FocusOnANodeThatWentAwayFallsBackToTheFirst) {
    button("a", {200.f, 700.f});
    Widget* b = button("b", {500.f, 700.f});
    // The first Next shows the ring on a, the second moves it to b.
    focus().move(Move::Next);
    focus().move(Move::Next);
    ASSERT_EQ(focusedName(), "b");
    b->removeFromParent();
    step();  // the autorelease pool lets it go
    EXPECT_EQ(focusedName(), "a");
    // The press lands on a at once, with no move needed to show the ring again after b has gone.
    EXPECT_TRUE(focus().press());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:began", "a:ended"}));
}

// Names are tried in the order given and those that aren't pressable are passed over, so
// btn_resume gives way to btn_close. When none fits, the result is false and nothing is pressed.
// The focus stays on a throughout.
TEST_F(FocusNavigatorTest, PressingNamedPressablesLeavesTheFocus) {
    button("a", {200.f, 700.f});
    button("btn_close", {500.f, 700.f});
    focus().move(Move::Next);
    EXPECT_FALSE(focus().pressNamed({"btn_resume"}));
    EXPECT_TRUE(focus().isPressable("btn_close"));
    EXPECT_TRUE(focus().pressNamed({"btn_resume", "btn_close"}));
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"btn_close:began", "btn_close:ended"}));
    EXPECT_EQ(focusedName(), "a");
}

TEST_F(FocusNavigatorTest, ASliderIsPressedNearTheEndItIsFartherFrom) {
    Slider* slider = Slider::create();
    slider->setName("slider");
    slider->setContentSize(Size(200.f, 40.f));
    slider->setPosition(Vec2(360.f, 640.f));
    std::vector<int> percents;
    slider->addPercentChangedListener([&](Slider*, int percent) { percents.push_back(percent); });
    ui->addWidget(slider);
    // At 84 the low end is farther, so the press lowers the value; at 15 it raises it. The switch
    // lies between 49 and 50: 49 is 51 away from the top and goes up, while 50 is a tie and goes
    // down.
    const struct {
        int before;
        bool movesUp;
    } cases[] = {{84, false}, {15, true}, {50, false}, {49, true}};
    for (const auto& c : cases) {
        slider->setPercent(c.before);
        // Drops whatever setPercent reported, so the list holds just the changes made by the
        // press.
        percents.clear();
        // In the first round this shows the ring and returns false, so the result isn't checked.
        // In later rounds the slider is the sole pressable and Next wraps back to it.
        focus().move(Move::Next);
        ASSERT_TRUE(focus().press());
        step();
        ASSERT_FALSE(percents.empty()) << c.before;
        EXPECT_EQ(percents.back() > 50, c.movesUp) << c.before << " went to " << percents.back();
    }
}

// Menu items take their action from a callback given at creation and not from a touch listener,
// yet they are listed, moved between and pressed like widgets. Disabling the menu takes both items
// off the list at once.
TEST_F(FocusNavigatorTest, MenuItemsArePressableWhileTheirMenuIsEnabled) {
    std::vector<std::string> activated;
    Menu* menu = Menu::create();
    for (const char* name : {"left", "right"}) {
        // The name is captured as a pointer, which stays valid because it points to a string
        // literal.
        MenuItem* item = MenuItem::create([&activated, name](Ref*) { activated.push_back(name); });
        item->setName(name);
        item->setContentSize(Size(100.f, 60.f));
        item->setPosition(Vec2(std::string(name) == "left" ? -150.f : 150.f, 0.f));
        menu->addChild(item);
    }
    scene->addChild(menu);
    step();
    EXPECT_EQ(pressableNames(), (std::vector<std::string>{"left", "right"}));
    focus().move(Move::Next);
    focus().move(Move::Right);
    ASSERT_TRUE(focus().press());
    step();
    EXPECT_EQ(activated, (std::vector<std::string>{"right"}));
    menu->setEnabled(false);
    EXPECT_TRUE(pressableNames().empty());
}

// A list of ten rows, 100 apart, seen through a view three rows high; a
// button above the list.
TEST_F(FocusNavigatorTest, AListIsScrolledToTheFocusAndWalkedToItsEndBeforeFocusLeavesIt) {
    button("top", {360.f, 1100.f});
    ScrollView* view = ScrollView::create(Size(720.f, 300.f));
    view->setPosition(Vec2(0.f, 500.f));
    view->setBounceable(false);
    view->setContainerSize(Size(720.f, 1000.f));
    scene->addChild(view);
    // Asked after the button above, which rows scrolled out of view lie under.
    UILayer* rows = UILayer::create();
    rows->setTouchPriority(10);
    view->getContainer()->addChild(rows);
    for (int i = 0; i < 10; ++i) button("row" + std::to_string(i), {360.f, 950.f - 100.f * i}, rows);
    // The view spans y 500 to 800. Shifting the container by 300 - 1000 = -700 puts row0 at 500 -
    // 700 + 950 = 750 and row2 at 550, both in view, while row3 at 450 is below it.
    view->setContentOffset(Vec2(0.f, view->minContainerOffset().y));  // the top of the list
    step();
    EXPECT_EQ(pressableNames(), (std::vector<std::string>{"top", "row0", "row1", "row2"}));

    focus().move(Move::Next);
    // Makes the given number of moves and returns the names visited. It uses EXPECT and not
    // ASSERT, so a failing move still leaves the whole path to compare.
    const auto walk = [&](Move move, int steps) {
        std::vector<std::string> walked;
        for (int i = 0; i < steps; ++i) {
            EXPECT_TRUE(focus().move(move));
            walked.push_back(focusedName());
            const Node* node = focus().focused();
            if (node && walked.back() != "top") {
                // (50, 30) is the centre of a 100 x 60 row in its own space. It has to be in view
                // after each move, which proves that the list was scrolled along with the focus.
                // The top button is left out because it isn't part of the list.
                EXPECT_TRUE(view->isInView(node->convertToWorldSpace(Vec2(50.f, 30.f)))) << walked.back();
            }
        }
        return walked;
    };
    // Eleven moves cover the ten rows and then the wrap from row9 back to the button above.
    EXPECT_EQ(walk(Move::Down, 11), (std::vector<std::string>{"row0", "row1", "row2", "row3", "row4", "row5", "row6",
                                                             "row7", "row8", "row9", "top"}));
    // From the button above, up wraps to the last row in view; up again
    // climbs the list back to its start before it leaves it.
    EXPECT_EQ(walk(Move::Up, 11), (std::vector<std::string>{"row9", "row8", "row7", "row6", "row5", "row4", "row3",
                                                           "row2", "row1", "row0", "top"}));
}

// Draws nothing; remembers the rectangles filled.
class RecordingRenderer : public Renderer {
public:
    Size getOutputSize() const override { return Size(720.f, 1280.f); }
    void beginFrame(const Color4B&) override {}
    void endFrame() override {}
    void drawTexture(Texture*, const Rect&, const Rect&, const AffineTransform&, const Color4B&) override {}
    // Moves the origin into world space but keeps the size as it is, so the recorded box is right
    // as long as the transform neither scales nor rotates.
    void fillRect(const Rect& dest, const AffineTransform& world, const Color4B&) override {
        const Vec2 low = world.apply(dest.origin);
        filled.push_back(Rect(low, dest.size));
    }
    void pushClip(const Rect&, const AffineTransform&) override {}
    void popClip() override {}
    bool savePng(const std::string&) override { return false; }
    std::vector<Rect> filled;
};

TEST_F(FocusNavigatorTest, TheRingIsDrawnAroundTheFocusedBoxOnlyWhileShown) {
    button("a", {200.f, 700.f});  // box 150..250 x 670..730
    RecordingRenderer renderer;
    // The first draw, with the ring still hidden, must fill nothing. That way the rectangles
    // recorded by the second draw can be put down to the ring.
    Director::getInstance().drawScene(renderer);
    EXPECT_TRUE(renderer.filled.empty());
    focus().move(Move::Next);
    Director::getInstance().drawScene(renderer);
    ASSERT_FALSE(renderer.filled.empty());
    // The limits start inside out, so the first rectangle replaces them. The loop then grows them
    // to the box around everything that was filled.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Rect& r : renderer.filled) {
        left = std::min(left, r.getMinX());
        right = std::max(right, r.getMaxX());
        bottom = std::min(bottom, r.getMinY());
        top = std::max(top, r.getMaxY());
    }
    EXPECT_LT(left, 150.f);
    EXPECT_GT(right, 250.f);
    EXPECT_LT(bottom, 670.f);
    EXPECT_GT(top, 730.f);
    EXPECT_GT(left, 130.f) << "the ring hugs the box";
}
