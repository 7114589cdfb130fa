/*
 * Draws widgets and probes single points of the frame, so it checks what is seen rather than what
 * the widgets report. A test writes pictures of plain colours, shows a widget on a layer and
 * compares the probed colours. A change made after that needs another frame before it can be
 * probed.
 */
#include "engine/render/RenderFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UILayer.h"

namespace rendertest {
namespace {

class WidgetDrawTest : public RenderFixture {
protected:
    // Shows a layer holding the widget and draws one frame.
    UILayer* show(Widget* widget) {
        UILayer* layer = UILayer::create();
        layer->addWidget(widget);
        drawFrame(layer);
        return layer;
    }
    // No time passes in this frame; it just draws the current state.
    static void frame() { Director::getInstance().mainLoop(0.f); }
    static void touch(TouchPhase phase, Vec2 at) {
        Director::getInstance().queueTouch(phase, 0, at);
        frame();
    }
};

TEST_F(WidgetDrawTest, AButtonShowsThePictureOfItsState) {
    Button* button = Button::create(writePicture("n.png", 100, 50, {{0, 0, 100, 50, kRed}}),
                                    writePicture("p.png", 100, 50, {{0, 0, 100, 50, kBlue}}),
                                    writePicture("d.png", 100, 50, {{0, 0, 100, 50, kGreen}}));
    button->setPosition(360, 640);
    show(button);
    EXPECT_TRUE(colorNear(probe(360, 640), kRed));
    touch(TouchPhase::Began, {360, 640});
    EXPECT_TRUE(colorNear(probe(360, 640), kBlue));
    // The button covers x 310 to 410, so 600 is well outside.
    touch(TouchPhase::Moved, {600, 640});  // dragged off: released look
    EXPECT_TRUE(colorNear(probe(360, 640), kRed));
    touch(TouchPhase::Ended, {600, 640});
    // Not bright and not enabled are set one after the other, to show that either alone brings up
    // the disabled picture.
    button->setBright(false);
    frame();
    EXPECT_TRUE(colorNear(probe(360, 640), kGreen));
    button->setBright(true);
    button->setEnabled(false);
    frame();
    EXPECT_TRUE(colorNear(probe(360, 640), kGreen));
    // Without a disabled picture the normal one stands in.
    button->loadTextureDisabled("");
    frame();
    EXPECT_TRUE(colorNear(probe(360, 640), kRed));
}

TEST_F(WidgetDrawTest, ALoadingBarDrawsItsPictureCutToThePercent) {
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        bool leftQuarter, rightQuarter;
    };
    // The picture covers x 260 to 460. At 50 % from the left, x 260 to 360 is drawn: the probe at
    // 310 is white and the one at 410 black.
    const Case cases[] = {
        {LoadingBar::Direction::Left, 50.f, true, false},
        {LoadingBar::Direction::Right, 50.f, false, true},
        {LoadingBar::Direction::Left, 100.f, true, true},
        {LoadingBar::Direction::Left, 0.f, false, false},
    };
    const std::string picture = writePicture("bar.png", 200, 20, {{0, 0, 200, 20, kWhite}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Spans x 260..460 with a box wider than the picture, which stays centred.
        LoadingBar* bar = LoadingBar::create(picture, c.percent);
        bar->setContentSize(Size(400, 20));
        bar->setDirection(c.direction);
        bar->setPosition(360, 640);
        show(bar);
        EXPECT_TRUE(colorNear(probe(310, 640), c.leftQuarter ? kWhite : kBlack));
        EXPECT_TRUE(colorNear(probe(410, 640), c.rightQuarter ? kWhite : kBlack));
        // These two points lie inside the 400 wide box but beside the picture; a picture stretched
        // to the box would colour them in the 100 % case.
        EXPECT_TRUE(colorNear(probe(240, 640), kBlack));
        EXPECT_TRUE(colorNear(probe(480, 640), kBlack));
    }
}

TEST_F(WidgetDrawTest, APanelFillsItsBoxAndClipsItsChildrenWhenAsked) {
    for (bool clipping : {false, true}) {
        SCOPED_TRACE(clipping);
        Panel* panel = Panel::create();
        panel->setContentSize(Size(100, 100));
        panel->setPosition(100, 100);
        panel->setBackgroundColor(kRed);
        panel->setClippingEnabled(clipping);
        ImageView* picture = ImageView::create(writePicture("blue.png", 40, 200, {{0, 0, 40, 200, kBlue}}));
        // A panel's anchor is its corner and a picture's its centre, so the panel covers 100 to
        // 200 both ways and the picture x 100 to 140, y 50 to 250.
        picture->setPosition(20, 50);
        panel->addChild(picture);
        show(panel);
        EXPECT_TRUE(colorNear(probe(170, 150), kRed));
        EXPECT_TRUE(colorNear(probe(120, 150), kBlue));
        EXPECT_TRUE(colorNear(probe(120, 190), kBlue));
        // y 230 is above the panel but still on the picture, so the colour here depends on
        // clipping alone.
        EXPECT_TRUE(colorNear(probe(120, 230), clipping ? kBlack : kBlue));
    }
}

} // namespace
} // namespace rendertest
