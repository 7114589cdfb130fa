/*
 * Builds a new scene for each case with a button inside a scroll view, sends one touch through the
 * director's queue and compares the number of presses. A frame runs after queueing, because the
 * checks look at what the frame made of the touch. The list's dragging flag shows that it saw both
 * the start and the end.
 */
#include "Classes/screens/ScreenFixture.h"
#include "MenuEx.h"
#include "engine/extensions/ScrollView.h"
#include "engine/scene/MenuItem.h"

namespace {

using MenuExTest = ScreenFixture;

// A finger that comes down on a button over a scroll view and lifts after
// moving (dx, dy): the button reacts only for moves below 20 on both axes,
// and the scroll view behind sees every touch.
TEST_F(MenuExTest, PressesOnlyWhenTheFingerMovedLessThanTwentyPointsOnBothAxes) {
    // Each axis is compared alone: (19.5, 19.5) is about 27.6 points away and still presses, while
    // exactly 20 on one axis does not.
    const struct {
        float dx, dy;
        bool pressed;
    } cases[] = {{0, 0, true},  {19, 0, true},  {0, -19, true},  {19.5f, 19.5f, true},
                 {20, 0, false}, {0, 20, false}, {-20, 5, false}, {40, 40, false}};
    for (const auto& c : cases) {
        engine::Scene* scene = engine::Scene::create();
        engine::ScrollView* list = engine::ScrollView::create(engine::Size(720, 1280));
        list->setTouchEnabled(true);
        scene->addChild(list);
        int presses = 0;
        engine::MenuItem* item = engine::MenuItem::create([&presses](engine::Ref*) { ++presses; });
        item->setContentSize(engine::Size(200, 200));
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        MenuEx* menu = MenuEx::createWithItems({item});
        menu->setTouchDelegateLayer(list);
        menu->setTouchPriority(20);
        list->getContainer()->addChild(menu);
        engine::Director& director = engine::Director::getInstance();
        director.replaceScene(scene);
        frames(1);

        const engine::Vec2 start(360, 640);
        director.queueTouch(engine::TouchPhase::Began, 0, start);
        frames(1);
        EXPECT_TRUE(list->isDragging()) << c.dx << " " << c.dy;
        director.queueTouch(engine::TouchPhase::Moved, 0, start + engine::Vec2(c.dx, c.dy));
        // Lifts at the point of the move, so the lift adds no distance of its own.
        director.queueTouch(engine::TouchPhase::Ended, 0, start + engine::Vec2(c.dx, c.dy));
        frames(1);
        EXPECT_EQ(presses, c.pressed ? 1 : 0) << c.dx << " " << c.dy;
        EXPECT_FALSE(list->isDragging()) << c.dx << " " << c.dy;
        EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
    }
}

} // namespace
