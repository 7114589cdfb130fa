/*
 * The tests put widgets on a scene, draw real frames and read pixels back to see what is shown.
 * Positions are in design units, and probe() is given such points. A change to a widget reaches
 * the pixels only with the next frame, so each change is followed by one before the next probe.
 * The text tests also set the global text scale, which is put back after every test.
 */
#include "engine/render/RenderFixture.h"
#include "engine/render/FontCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextScale.h"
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
    void TearDown() override {
        // The scale is global, so one left at 1.5 would enlarge the texts of whichever test runs
        // next.
        TextScale::set(1.f);
        RenderFixture::TearDown();
    }
    // No time passes in such a frame: it handles queued input and draws.
    static void frame() { Director::getInstance().mainLoop(0.f); }
    // Text needs the default font under the resource root.
    void installDefaultFont() {
        // The folder has to exist first, as copy_file does not create it. The copy throws if the
        // target is already there, so a test calls this once.
        std::filesystem::create_directories(root_ / "fonts");
        std::filesystem::copy_file(std::filesystem::path(VOROD_SOURCE_DIR) / "Resources" / FontCache::kDefaultFont,
                                   root_ / FontCache::kDefaultFont);
    }
    // Whether any bright (text) pixel was drawn outside the design rectangles.
    bool inkOutside(const std::vector<Rect>& boxes) const {
        for (int y = 0; y < kOutputHeight; ++y)
            for (int x = 0; x < kOutputWidth; ++x) {
                // An output pixel covers 2 by 2 design units and rows count down from the top, so
                // this is the middle of that square: pixel (0, 0) becomes (1, 1279).
                const Vec2 design(x * 2.f + 1.f, 1280.f - y * 2.f - 1.f);
                bool inside = false;
                for (const Rect& box : boxes) inside = inside || box.containsPoint(design);
                if (inside) continue;
                const Color4B p = target_->pixelAt(x, y);
                // All three channels have to be bright, so a picture in one pure colour is not
                // taken for text.
                if (p.r > 128 && p.g > 128 && p.b > 128) return true;
            }
        return false;
    }
    static void touch(TouchPhase phase, Vec2 at) {
        // A touch is only queued here; the frame after it delivers it and draws the result.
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
    touch(TouchPhase::Moved, {600, 640});  // dragged off: released look
    EXPECT_TRUE(colorNear(probe(360, 640), kRed));
    touch(TouchPhase::Ended, {600, 640});
    // Losing brightness alone gives the disabled look, and below being disabled gives it while
    // bright is set again.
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

// A label with a set size and a button's title stay inside their boxes at
// every text size, shrinking where the larger size does not fit; with room to
// spare a larger text size makes the text larger.
TEST_F(WidgetDrawTest, LabelAndButtonTextsStayInTheirBoxesAtEveryTextSize) {
    installDefaultFont();
    const std::string pill = writePicture("pill.png", 250, 96, {{0, 0, 250, 96, kBlue}});
    for (const float scale : {1.f, 1.25f, 1.5f}) {
        TextScale::set(scale);
        Node* root = Node::create();
        Label* label = Label::create();
        label->setFontSize(40);
        label->setText("Aim at a side wall");
        label->setContentSize(Size(300, 100));
        label->setPosition(360, 900);
        root->addChild(label);
        Label* roomy = Label::create();
        roomy->setFontSize(20);
        roomy->setText("Map");
        roomy->setContentSize(Size(300, 100));
        roomy->setPosition(360, 200);
        root->addChild(roomy);
        Button* button = Button::create(pill);
        button->setTitleFontSize(34);
        button->setTitleText("Revivir 10");
        button->setPosition(360, 500);
        root->addChild(button);
        drawFrame(root);

        EXPECT_EQ(label->getContentSize(), Size(300, 100)) << scale;
        EXPECT_TRUE(label->fitsBox()) << scale;
        EXPECT_LE(label->getFittedFontSize(), 40 * scale) << scale;
        // The short text has room to spare, so it gets the full scaled size: 20 at a scale of 1.25
        // is 25.
        EXPECT_EQ(roomy->getFittedFontSize(), static_cast<int>(20 * scale)) << scale;
        EXPECT_TRUE(button->titleFitsBox()) << scale;
        EXPECT_LE(button->getTitleFittedFontSize(), 34 * scale) << scale;
        // Without shrinking the sizes would be 40 * 1.5 = 60 and 34 * 1.5 = 51, so being below
        // these proves that the texts were made to fit.
        if (scale == 1.5f) {
            EXPECT_LT(label->getFittedFontSize(), 60) << scale;
            EXPECT_LT(button->getTitleFittedFontSize(), 51) << scale;
        }
        // The title's face: the pill less its round ends and rim.
        EXPECT_EQ(button->getTitleBox().size, Size(202, 57.6f)) << scale;
        // The boxes follow from the centres: the label at (360, 900) with 300 by 100 starts at
        // (210, 850), and the title face of 202 by 57.6 around (360, 500) starts at (259, 471.2).
        EXPECT_FALSE(inkOutside({Rect(210, 850, 300, 100), Rect(259, 471.2f, 202, 57.6f), Rect(210, 150, 300, 100)}))
            << scale;
    }

    // Texts already shown follow a new text size once refreshed.
    TextScale::set(1.f);
    // This tree is never drawn, so the sizes below come from the refresh alone and not from a
    // frame. The label has no set box that could shrink its text.
    Node* root = Node::create();
    Label* label = Label::create();
    label->setFontSize(20);
    label->setText("Map");
    root->addChild(label);
    Button* button = Button::create(pill);
    button->setTitleFontSize(20);
    button->setTitleText("Map");
    root->addChild(button);
    ASSERT_EQ(label->getFittedFontSize(), 20);
    TextScale::set(1.5f);
    Widget::refreshTexts(root);
    EXPECT_EQ(label->getFittedFontSize(), 30);
    // The size asked for stays at 20 and only the fitted one is scaled; otherwise repeated
    // refreshes would enlarge the text again and again.
    EXPECT_EQ(label->getFontSize(), 20.f);
    EXPECT_EQ(button->getTitleFittedFontSize(), 30);
}

TEST_F(WidgetDrawTest, ALoadingBarDrawsItsPictureCutToThePercent) {
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        bool leftQuarter, rightQuarter;
    };
    // At half, a bar that fills from the left covers x 260 to 360 and one from the right 360 to
    // 460. Full and empty are the two limits.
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
        // The probes at 310 and 410 are a quarter of the picture's 200 units in from its ends,
        // well clear of the cut at 360.
        EXPECT_TRUE(colorNear(probe(310, 640), c.leftQuarter ? kWhite : kBlack));
        EXPECT_TRUE(colorNear(probe(410, 640), c.rightQuarter ? kWhite : kBlack));
        // These points lie in the bar's box, which spans x 160 to 560, but beside the picture, so
        // they stay black unless the picture is stretched to the box.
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
        // Counted from the panel's corner at (100, 100), the picture is centred at (120, 150) and
        // spans y 50 to 250, so it sticks out below and above the panel's 100 to 200.
        picture->setPosition(20, 50);
        panel->addChild(picture);
        show(panel);
        EXPECT_TRUE(colorNear(probe(170, 150), kRed));
        EXPECT_TRUE(colorNear(probe(120, 150), kBlue));
        EXPECT_TRUE(colorNear(probe(120, 190), kBlue));
        // At y 230 the point is above the panel but still on the picture, so it is the one that
        // tells clipping from none.
        EXPECT_TRUE(colorNear(probe(120, 230), clipping ? kBlack : kBlue));
    }
}

} // namespace
} // namespace rendertest
