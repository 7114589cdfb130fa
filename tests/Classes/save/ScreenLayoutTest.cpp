/*
 * Runs one table of screen sizes through two checks: first the layout decision by itself, then a
 * real launch, where the same decision must turn up in GlobalData and in the Director. Sharing the
 * table keeps the two checks in step, so a new row is tested both ways.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "Classes/save/GameStateFixture.h"
#include "app/GameApp.h"
#include "save/ScreenLayout.h"

using engine::ResolutionPolicy;

namespace {

// Width and height are the screen; visibleWidth and offset are in design units. A narrow screen
// shows exactly 720 units. A wide one fixes the height at 1280, so 768 x 1024 shows 768 * 1280 /
// 1024 = 960, and the 720 board is centred with (960 - 720) / 2 = 120 on its left. Exactly 16:10
// already counts as wide.
struct LayoutCase {
    float width;
    float height;
    ResolutionPolicy policy;
    bool wide;
    float visibleWidth;
    float offset;
};

// 16:9, just taller than 16:10, exactly 16:10, 4:3, and a phone in pixels.
const LayoutCase kLayouts[] = {
    {720, 1280, ResolutionPolicy::FixedWidth, false, 720, 0},
    {799, 1280, ResolutionPolicy::FixedWidth, false, 720, 0},
    {800, 1280, ResolutionPolicy::FixedHeight, true, 800, 40},
    {768, 1024, ResolutionPolicy::FixedHeight, true, 960, 120},
    {1080, 1920, ResolutionPolicy::FixedWidth, false, 720, 0},
};

TEST(ScreenLayoutTest, TheScreenRatioChoosesPolicyAndBoardColumn) {
    for (const LayoutCase& c : kLayouts) {
        const ScreenLayout layout = ScreenLayout::decide(engine::Size(c.width, c.height));
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(layout.policy, c.policy);
        EXPECT_EQ(layout.isWideScreen, c.wide);
        EXPECT_FLOAT_EQ(layout.designWidth, 720.f);
        EXPECT_NEAR(layout.visibleSize.width, c.visibleWidth, 1e-3);
        EXPECT_NEAR(layout.boardOffsetX(), c.offset, 1e-3);
    }
    // A screen of no size has no ratio to compare and must come out as the narrow case.
    const ScreenLayout none = ScreenLayout::decide(engine::Size(0, 0));
    EXPECT_EQ(none.policy, ResolutionPolicy::FixedWidth);
    EXPECT_FALSE(none.isWideScreen);
}

class LaunchLayoutTest : public GameStateFixture {
protected:
    void TearDown() override {
        GameApp::getInstance().destroy();
        GameStateFixture::TearDown();
    }
};

TEST_F(LaunchLayoutTest, TheLaunchRecordsTheDecisionWhereTheScreensReadIt) {
    for (const LayoutCase& c : kLayouts) {
        const std::string save = folder_.file("settings.json");
        const std::string resources = folder_.path().string();
        VorodConfig config{resources.c_str(), save.c_str(), 1, 1, static_cast<int>(c.width),
                           static_cast<int>(c.height), nullptr};
        // No destroy() comes between rows, so a launch must overwrite the decision of the one
        // before. The last row goes from wide back to narrow and would show a leftover.
        ASSERT_EQ(GameApp::getInstance().create(config), 0);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));

        GlobalData* global = GlobalData::sharedGlobalData();
        engine::Director& director = engine::Director::getInstance();
        EXPECT_EQ(global->getResolutionPolicy(), static_cast<int>(c.policy));
        EXPECT_EQ(director.getResolutionPolicy(), c.policy);
        EXPECT_EQ(global->isWideScreen, c.wide);
        EXPECT_FLOAT_EQ(global->designWidth, 720.f);
        EXPECT_NEAR(global->getBoardOffsetX(director.getVisibleSize().width), c.offset, 1e-3);
    }
}

} // namespace
