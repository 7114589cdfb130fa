/*
 * Drives menus through the director's touch queue, one phase per frame, and records the names of
 * the items whose callbacks run. Touch offsets are measured from the middle of the visible area,
 * where a new menu has its origin, so an item's position doubles as its tap point. The menu tests
 * follow a touch from claim through selection to activation or cancellation, and check the layout
 * of aligned items. The item tests at the end need no scene; as no main loop runs there, they
 * clear the autorelease pool themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;
// The menu's origin: the centre of the 720 x 1280 visible area.
const Vec2 kCentre{360.f, 640.f};

// Claims each touch it is offered, so its count tells how many touches the menu let through.
class CatchAllLayer : public Layer {
public:
    int began = 0;
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
};

struct MenuTest : ::testing::Test {
    Scene* scene = nullptr;
    std::vector<std::string> activated;

    void SetUp() override {
        Director& director = Director::getInstance();
        director.setFrameSize(Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
        scene = Scene::create();
        director.runWithScene(scene);
        step();
    }
    void TearDown() override { Director::getInstance().reset(); }

    static void step() { Director::getInstance().mainLoop(kDt); }
    static void touch(TouchPhase phase, Vec2 offset) {
        // Each phase gets a frame of its own, so a test can look at the selection between two
        // phases.
        Director::getInstance().queueTouch(phase, 0, kCentre + offset);
        step();
    }
    void tap(Vec2 offset) {
        touch(TouchPhase::Began, offset);
        touch(TouchPhase::Ended, offset);
    }

    // A 100 x 50 tap area centred at offset from the menu's origin.
    MenuItem* item(const std::string& name, Vec2 offset) {
        // The callback also checks that the sender is the activated item itself, not the menu or
        // another item.
        MenuItem* i = MenuItem::create([this, name](Ref* sender) {
            activated.push_back(name);
            EXPECT_EQ(static_cast<MenuItem*>(sender)->getName(), name);
        });
        i->setName(name);
        i->setContentSize(Size(100.f, 50.f));
        i->setPosition(offset);
        return i;
    }
};

} // namespace

TEST_F(MenuTest, ReleaseInsideActivatesAndReleaseOutsideDoesNot) {
    MenuItem* a = item("a", {0.f, 0.f});
    MenuItem* b = item("b", {0.f, 100.f});
    Menu* menu = Menu::create({a, b});
    scene->addChild(menu);
    EXPECT_EQ(menu->getPosition(), kCentre);

    // Inside a, which reaches 50 to each side of its centre and 25 up and down.
    tap({40.f, 20.f});
    EXPECT_EQ(activated, (std::vector<std::string>{"a"}));

    // Sliding off unselects; coming back onto an item selects that one.
    touch(TouchPhase::Began, {0.f, 0.f});
    EXPECT_TRUE(menu->isTrackingTouch());
    EXPECT_TRUE(a->isSelected());
    // Height 40 lies between the top edge of a at 25 and the bottom edge of b at 75, so no item is
    // under the finger.
    touch(TouchPhase::Moved, {0.f, 40.f});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touch(TouchPhase::Moved, {0.f, 110.f});
    EXPECT_TRUE(b->isSelected());
    // Far to the right of both items. The release then activates nothing, although the menu
    // claimed the touch and had b selected on the way.
    touch(TouchPhase::Moved, {200.f, 110.f});
    touch(TouchPhase::Ended, {200.f, 110.f});
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_FALSE(menu->isTrackingTouch());

    touch(TouchPhase::Began, {0.f, 100.f});
    // The finger is still on b, but a cancelled touch unselects the item without activating it.
    touch(TouchPhase::Cancelled, {0.f, 100.f});
    EXPECT_FALSE(b->isSelected());
    EXPECT_FALSE(menu->isTrackingTouch());
    EXPECT_EQ(activated.size(), 1u);

    // The item under the finger at release counts, not the one first pressed: this touch starts on
    // a and activates b.
    touch(TouchPhase::Began, {0.f, 0.f});
    touch(TouchPhase::Moved, {0.f, 100.f});
    touch(TouchPhase::Ended, {0.f, 100.f});
    EXPECT_EQ(activated, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MenuTest, UnusableItemsAreNotClaimedAndFallThroughToLayersBelow) {
    auto* below = createRef<CatchAllLayer>();
    below->setTouchEnabled(true);
    scene->addChild(below);
    // A separate parent for the menu lets the test hide an ancestor of the menu without hiding the
    // layer below.
    Node* holder = Node::create();
    scene->addChild(holder);

    MenuItem* disabled = item("disabled", {-200.f, 0.f});
    disabled->setEnabled(false);
    MenuItem* hidden = item("hidden", {0.f, 0.f});
    hidden->setVisible(false);
    MenuItem* live = item("live", {200.f, 0.f});
    Menu* menu = Menu::create({disabled, hidden, live});
    holder->addChild(menu);

    struct Case {
        const char* name;
        Vec2 at;
        bool menuClaims;
    };
    const Case cases[] = {
        {"disabled item", {-200.f, 0.f}, false},
        {"invisible item", {0.f, 0.f}, false},
        {"no item", {0.f, 300.f}, false},
        {"live item, swallowed", {200.f, 0.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Measured per case, since the layer's count runs on through the whole table.
        const int before = below->began;
        tap(c.at);
        // The menu is asked before the layer and swallows what it claims, so a claimed touch adds
        // 0 here and an unclaimed one adds 1.
        EXPECT_EQ(below->began - before, c.menuClaims ? 0 : 1);
    }
    EXPECT_EQ(activated, (std::vector<std::string>{"live"}));

    // A hidden ancestor or a disabled menu makes even the live item inert.
    holder->setVisible(false);
    tap({200.f, 0.f});
    holder->setVisible(true);
    menu->setEnabled(false);
    tap({200.f, 0.f});
    EXPECT_EQ(activated.size(), 1u);
    // Three touches fell through in the table and two more here.
    EXPECT_EQ(below->began, 5);
}

TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlap) {
    MenuItem* back = item("back", {0.f, 0.f});
    MenuItem* front = item("front", {30.f, 0.f});
    Menu* menu = Menu::create();
    // The front item is added first but has the higher order, so the result must come from the
    // order and not from the sequence of adding.
    menu->addChild(front, 2);
    menu->addChild(back, 1);
    scene->addChild(menu);
    // back spans -50 to 50 and front -20 to 80. The point 10 lies in both and goes to front; -40
    // lies in back alone.
    tap({10.f, 0.f});
    tap({-40.f, 0.f});
    EXPECT_EQ(activated, (std::vector<std::string>{"front", "back"}));
}

TEST_F(MenuTest, ItemHitAreaFollowsScaleAndMenuPosition) {
    MenuItem* a = item("a", {0.f, 0.f});
    a->setScale(2.f);
    Menu* menu = Menu::create({a});
    menu->setPosition(Vec2(100.f, 100.f));
    scene->addChild(menu);
    // 200 x 100 box centred on (100, 100) in the scene.
    const Vec2 shift = Vec2(100.f, 100.f) - kCentre;
    // The scaled half size is 100 x 50, so (95, 45) hits although it would miss the unscaled half
    // size of 50 x 25; 105 is just past the edge.
    tap(shift + Vec2(95.f, 45.f));
    tap(shift + Vec2(105.f, 0.f));
    EXPECT_EQ(activated, (std::vector<std::string>{"a"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuThatActivatedIt) {
    Menu* menu = Menu::create();
    MenuItem* close = MenuItem::create([&](Ref*) {
        activated.push_back("close");
        menu->removeFromParent();
    });
    close->setContentSize(Size(100.f, 50.f));
    menu->addChild(close);
    scene->addChild(menu);
    // Drains the autorelease pool, so that the scene holds the last reference. The callback then
    // gives it up while the menu is still busy with the touch, which is the situation under test.
    step();
    ASSERT_EQ(menu->getReferenceCount(), 1u);

    tap({0.f, 0.f});
    EXPECT_EQ(activated, (std::vector<std::string>{"close"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap({0.f, 0.f});
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, LeavingTheScreenMidTouchUnselectsAndEndsTracking) {
    MenuItem* a = item("a", {0.f, 0.f});
    Menu* menu = Menu::create({a});
    // The menu has to outlive its removal, as the test inspects it and adds it again; the release
    // at the end balances this.
    menu->retain();
    scene->addChild(menu);
    touch(TouchPhase::Began, {0.f, 0.f});
    // The touch has begun but not ended, so the menu must clear its selection and tracking as it
    // leaves.
    menu->removeFromParent();
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(menu->isTrackingTouch());

    // The menu is back before the finger lifts, yet it must not receive the end of a touch it
    // claimed before leaving.
    scene->addChild(menu);
    touch(TouchPhase::Ended, {0.f, 0.f});
    EXPECT_TRUE(activated.empty()) << "the touch's claim went with the exit";
    tap({0.f, 0.f});
    EXPECT_EQ(activated, (std::vector<std::string>{"a"}));
    menu->release();
}

TEST_F(MenuTest, MenuIsTouchableAheadOfLayersAndHoldsOnlyItems) {
    Menu* menu = Menu::create();
    // Lower numbers are asked first, so a menu comes before a layer left at its default priority.
    EXPECT_EQ(menu->getTouchPriority(), -128);
    EXPECT_TRUE(menu->isSwallowsTouches());
    std::vector<std::string> errors;
    Log::setSink([&errors](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    menu->addChild(Node::create());
    // The sink refers to the local error list, so it is taken out before that list goes out of
    // scope.
    Log::setSink(nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a menu item"), std::string::npos);
    scene->addChild(menu);
    EXPECT_TRUE(Director::getInstance().getTouchDispatcher().hasDelegate(menu));
}

TEST_F(MenuTest, AlignmentStacksItemBoxesAroundTheOrigin) {
    MenuItem* top = item("top", {});
    MenuItem* middle = item("middle", {});
    middle->setContentSize(Size(60.f, 30.f));
    MenuItem* bottom = item("bottom", {});
    // An off-centre anchor still puts the box, not the anchor, in line.
    bottom->setAnchorPoint(Vec2(0.f, 0.f));
    Menu* menu = Menu::create({top, middle, bottom});

    // Heights 50 + 30 + 50 and two gaps of 10: 150 tall, from +75 to -75.
    menu->alignItemsVerticallyWithPadding(10.f);
    // The boxes run from 75 to 25, from 15 to -15 and from -25 to -75, which puts the centres of
    // the first two at 50 and 0.
    EXPECT_EQ(top->getPosition(), Vec2(0.f, 50.f));
    EXPECT_EQ(middle->getPosition(), Vec2(0.f, 0.f));
    // This item is placed by its bottom-left corner: half its width of 100 to the left of the
    // origin, at the lower end of the stack.
    EXPECT_EQ(bottom->getPosition(), Vec2(-50.f, -75.f));

    // Widths 100 + 60 + 100 and two gaps of 10: 280 wide, from -140 to +140.
    menu->alignItemsHorizontallyWithPadding(10.f);
    // The boxes run from -140 to -40, from -30 to 30 and from 40 to 140, so the first centre is
    // -90. The last item is again placed by its corner, at 40 and half its height down.
    EXPECT_EQ(top->getPosition(), Vec2(-90.f, 0.f));
    EXPECT_EQ(middle->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(bottom->getPosition(), Vec2(40.f, -25.f));
}

TEST(MenuItemSpriteTest, ShowsThePictureForItsState) {
    Node* normal = Node::create();
    normal->setContentSize(Size(80.f, 40.f));
    Node* selected = Node::create();
    Node* disabled = Node::create();
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled, nullptr);
    // The item takes its size from the normal picture, and the pictures are anchored at its
    // bottom-left corner.
    EXPECT_EQ(item->getContentSize(), Size(80.f, 40.f));
    EXPECT_EQ(selected->getAnchorPoint(), Vec2(0.f, 0.f));

    // Lists one letter for each visible picture, so a single letter also proves that the other two
    // are hidden.
    auto shown = [&] {
        std::string s;
        if (normal->isVisible()) s += "n";
        if (selected->isVisible()) s += "s";
        if (disabled->isVisible()) s += "d";
        return s;
    };
    EXPECT_EQ(shown(), "n");
    item->selected();
    EXPECT_EQ(shown(), "s");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");

    // Without a disabled picture a disabled item keeps showing the normal one.
    item->setDisabledImage(nullptr);
    // The disabled picture is no longer a child; the normal and selected ones remain.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    // A picture removed by hand is forgotten, not left dangling.
    item->setEnabled(true);
    item->removeChild(selected);
    // With its selected picture gone, a selected item falls back to the normal one.
    item->selected();
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_TRUE(normal->isVisible());
    AutoreleasePool::getInstance().clear();
}

TEST(MenuItemLabelTest, GrowsWhileSelectedAndGreysWhileDisabled) {
    Node* label = Node::create();
    label->setContentSize(Size(120.f, 30.f));
    label->setColor(Color3B(10, 20, 30));
    MenuItemLabel* item = MenuItemLabel::create(label, nullptr);
    // A scale other than 1 shows that growth multiplies the item's own scale and that unselecting
    // returns to it.
    item->setScale(0.5f);
    EXPECT_EQ(item->getContentSize(), Size(120.f, 30.f));

    item->selected();
    // A repeated call must not grow the item again: 0.5 becomes 0.6, not 0.72.
    item->selected();
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f * 1.2f);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    // The label's own colour must come back, so it has to be remembered while the grey is shown.
    EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
    AutoreleasePool::getInstance().clear();
}

TEST(MenuItemImageTest, MissingPicturesStillMakeAnItem) {
    MenuItemImage* item = MenuItemImage::create("no/such_normal.png", "no/such_selected.png", nullptr);
    ASSERT_NE(item, nullptr);
    // A file that cannot be loaded still yields a picture node. That node has no size, which is
    // why the item's content size below is zero.
    EXPECT_NE(item->getNormalImage(), nullptr);
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr) << "an empty name means no picture";
    EXPECT_EQ(item->getContentSize(), Size());
    AutoreleasePool::getInstance().clear();
}
