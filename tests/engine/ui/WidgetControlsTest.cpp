/*
 * Drives a slider, a check box and a loading bar through touches and setters, and checks both the
 * value they hold and what they report to listeners. Touches run through the director to a widget
 * on a layer in the running scene, as they would in play. Listeners append to a local list, so the
 * tests see the order and number of reports as well. Changes made by a setter must reach the value
 * but not the list.
 */
#include "UiFixture.h"

#include <cmath>

#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayer.h"

namespace uitest {
namespace {

class WidgetControlsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        layer = UILayer::create();
        scene_->addChild(layer);
    }
    UILayer* layer = nullptr;
};

TEST_F(WidgetControlsTest, DraggingASliderMovesItsPercentAndReportsEachChange) {
    // Track from x 260 to 460.
    Slider* slider = Slider::create();
    slider->setContentSize(Size(200, 40));
    slider->setPosition(360, 640);
    layer->addWidget(slider);
    std::vector<int> reported;
    slider->addPercentChangedListener([&](Slider* sender, int percent) {
        EXPECT_EQ(sender, slider);
        // The slider already holds the new percent when the listener runs.
        EXPECT_EQ(sender->getPercent(), percent);
        reported.push_back(percent);
    });

    // (310 - 260) / 200 is 25 %; x 410 gives 75 %, and x 600 lies past the end and is held at 100
    // %.
    touch(TouchPhase::Began, {310, 640});
    touch(TouchPhase::Moved, {410, 700});  // off the bar vertically: still dragging
    touch(TouchPhase::Moved, {600, 640});
    touch(TouchPhase::Moved, {700, 640});  // already at the end: no change
    touch(TouchPhase::Ended, {700, 640});
    EXPECT_EQ(reported, (std::vector<int>{25, 75, 100}));
    EXPECT_EQ(slider->getPercent(), 100);

    // Setting the percent in code is held to the range and reports nothing.
    slider->setPercent(-20);
    EXPECT_EQ(slider->getPercent(), 0);
    slider->setPercent(250);
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_EQ(reported.size(), 3u);

    // A touch that begins off the bar does not move it; a disabled one neither.
    touch(TouchPhase::Began, {360, 800});
    touch(TouchPhase::Moved, {300, 640});
    touch(TouchPhase::Ended, {300, 640});
    slider->setEnabled(false);
    // x 300 would mean 20 %, so a percent still at 100 shows that the touch was ignored.
    touch(TouchPhase::Began, {300, 640});
    touch(TouchPhase::Ended, {300, 640});
    EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(WidgetControlsTest, ACheckBoxTogglesOnClickAndReportsTheNewState) {
    CheckBox* box = CheckBox::create();
    box->setContentSize(Size(60, 60));
    box->setPosition(360, 640);
    layer->addWidget(box);
    std::vector<std::string> heard;
    box->addCheckEventListener([&](CheckBox* sender, CheckBoxEventType type) {
        heard.push_back(std::string(type == CheckBoxEventType::Selected ? "selected" : "unselected") +
                        (sender->isSelected() ? "+on" : "+off"));
    });
    box->addTouchEventListener([&](Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) heard.push_back("ended");
    });

    tap({360, 640});
    EXPECT_TRUE(box->isSelected());
    // Still inside the box, which covers x 330 to 390 and y 610 to 670.
    tap({370, 650});
    EXPECT_FALSE(box->isSelected());
    // The check event comes before the touch listener's Ended, and the state has already changed
    // by then.
    EXPECT_EQ(heard, (std::vector<std::string>{"selected+on", "ended", "unselected+off", "ended"}));

    // Released outside, or disabled: nothing changes.
    heard.clear();
    touch(TouchPhase::Began, {360, 640});
    touch(TouchPhase::Ended, {360, 800});
    box->setEnabled(false);
    tap({360, 640});
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(heard.empty());

    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetControlsTest, ALoadingBarHoldsItsPercentToTheRange) {
    // NaN has a row of its own because it fails every comparison, so a plain clamp would let it
    // through; it must count as 0.
    const std::pair<float, float> cases[] = {
        {42.5f, 42.5f}, {0.f, 0.f}, {100.f, 100.f}, {-5.f, 0.f}, {150.f, 100.f}, {std::nanf(""), 0.f},
    };
    LoadingBar* bar = LoadingBar::create(writePicture("bar.png", 200, 20));
    for (const auto& [given, held] : cases) {
        SCOPED_TRACE(given);
        bar->setPercent(given);
        EXPECT_EQ(bar->getPercent(), held);
        // The box stays the whole bar whatever part is shown.
        EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    }
}

} // namespace
} // namespace uitest
