#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Classes/play/HudFixture.h"
#include "engine/scene/LabelAtlas.h"
#include "play/JarPayouts.h"
#include "play/ScoreLabelMaker.h"

namespace {

class HudScoreLabels : public HudFixture {
protected:
    // A style told apart by its glyph width; scale and colour follow it.
    static SCORESTYLE style(int bound, int width, bool setColor) {
        // Scale and blue are derived from the width, so a wrong pick shows in several places:
        // width 12 gives scales 0.6 and 0.3 and blue 12. Widths must stay below 256 to fit the
        // colour byte.
        SCORESTYLE s;
        s.socre = bound;
        s.setcolor = setColor;
        s.colorr = 200;
        s.colorg = 100;
        s.colorb = width;
        s.displaytime = 1.f;
        s.ydistance = 60.f;
        s.scalx = width / 20.f;
        s.scaly = width / 40.f;
        s.atlaspng = "UI/score_" + std::to_string(width) + ".png";
        s.width = width;
        s.height = 30;
        return s;
    }
};

TEST_F(HudScoreLabels, StyleIsTheFirstWhoseBoundHoldsThePointsElseTheLast) {
    UiConfig* config = UiConfig::getInstance();
    // Bounds are inclusive and ascending: 10 points take width 11, 11 points take width 12, and
    // 5000, past every bound, takes the last style. The two lists share no width, so the width
    // also tells which list was used.
    config->scoreParams = {style(10, 11, false), style(50, 12, true), style(100, 13, true)};
    config->bigScoreParams = {style(200, 21, true), style(500, 22, false)};
    const struct {
        int points;
        bool big;
        int width;
    } cases[] = {
        {1, false, 11},   {10, false, 11}, {11, false, 12},  {50, false, 12},  {51, false, 13},
        {100, false, 13}, {5000, false, 13}, {0, true, 21},  {200, true, 21},  {201, true, 22},
        {9999, true, 22},
    };
    // No frame runs in this test, so the labels keep their starting scale and colour.
    engine::Node* parent = engine::Node::create();
    for (const auto& c : cases) {
        engine::LabelAtlas* label = ScoreLabelMaker::make(parent, c.points, engine::Vec2(), c.big, 0.f);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(c.points));
        EXPECT_EQ(label->getItemWidth(), c.width) << c.points << (c.big ? " big" : "");
        EXPECT_FLOAT_EQ(label->getScaleX(), c.width / 20.f) << c.points;
        EXPECT_FLOAT_EQ(label->getScaleY(), c.width / 40.f) << c.points;
        // These are the styles made with setColor; the others must leave the label white.
        const bool tinted = c.width == 12 || c.width == 13 || c.width == 21;
        const engine::Color3B expected = tinted ? engine::Color3B(200, 100, static_cast<uint8_t>(c.width))
                                                : engine::Color3B(255, 255, 255);
        EXPECT_TRUE(label->getColor() == expected) << c.points;
    }
    config->bigScoreParams.clear();
    // With no style to fall back on there is no label, so callers must be ready for null.
    EXPECT_EQ(ScoreLabelMaker::make(parent, 300, engine::Vec2(), true, 0.f), nullptr);
}

TEST_F(HudScoreLabels, ALabelPopsRisesFadesAndRemovesItself) {
    // Width 10 gives a resting scale of 0.5, the base of the scale checks below.
    UiConfig::getInstance()->scoreParams = {style(100, 10, false)};
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    runFrames(1);

    // The board column of a wide screen stands 120 units right.
    engine::LabelAtlas* label = ScoreLabelMaker::make(scene, 42, engine::Vec2(100.f, 200.f), false, 120.f);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), scene);
    // Over the board, under the shots counter (10) and the HUD's UI layer (11).
    EXPECT_EQ(label->getLocalZOrder(), 9);
    // 100 on the board plus the column's 120.
    EXPECT_FLOAT_EQ(label->getPositionX(), 220.f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 200.f);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 0.5f);

    // A new action takes its first step in the frame after it was run.
    runFrames(7);
    // The first of the seven frames only starts the action; the other six, 0.1 s, swell the label
    // to one and a half times its scale.
    EXPECT_NEAR(label->getScaleX(), 0.5f * 1.5f, 1e-3f);
    runFrames(6);
    // Six more frames bring it back, and the rise has not begun yet.
    EXPECT_NEAR(label->getScaleX(), 0.5f, 1e-3f);
    EXPECT_NEAR(label->getPositionY(), 200.f, 1e-3f);
    // 0.7 of the display time rising by ydistance, then 0.3 fading.
    runFrames(42);
    EXPECT_NEAR(label->getPositionY(), 260.f, 0.5f);
    EXPECT_GT(label->getOpacity(), 200);
    runFrames(9);
    // Nine of the fade's 18 frames have passed, so about half of 255 is left.
    EXPECT_NEAR(label->getOpacity(), 128, 16);
    // Nine frames finish the fade; the two to spare let the removal happen.
    runFrames(11);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The top of a label over its whole life, pop included.
float highestTop(engine::LabelAtlas* label, int frames, const std::function<void(int)>& run) {
    float top = -1e9f;
    label->retain();
    for (int i = 0; i < frames && label->getParent(); ++i) {
        const float half = 0.5f * label->getContentSize().height * std::abs(label->getScaleY());
        top = std::max(top, label->getPositionY() + half);
        run(1);
    }
    label->release();
    return top;
}

TEST_F(HudScoreLabels, ALabelEarnedBelowTheLauncherRowNeverRisesIntoIt) {
    // Style: 30 units high at scale 0.5 (15 shown, 22.5 popped), rising 60.
    UiConfig::getInstance()->bigScoreParams = {style(99999, 20, true)};
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    runFrames(1);
    const float ceiling = 330.f;
    const struct {
        float startY;
        float expectedStart; // where the label is put
        float expectedEnd;   // where its rise ends
    } cases[] = {
        {200.f, 200.f, 260.f},       // room for the whole rise
        {280.f, 280.f, 318.75f},     // rises until the popped top touches the line
        {325.f, 318.75f, 318.75f},   // starts too high: put under the line, no rise
        {400.f, 400.f, 460.f},       // above the line: as it is
    };
    for (const auto& c : cases) {
        engine::LabelAtlas* label =
            ScoreLabelMaker::make(scene, 500, engine::Vec2(100.f, c.startY), true, 0.f, {ceiling, 0.f});
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->getPositionY(), c.expectedStart, 0.01f) << c.startY;
        label->retain();
        runFrames(60);
        EXPECT_NEAR(label->getPositionY(), c.expectedEnd, 0.5f) << c.startY;
        label->release();
        runFrames(20);
    }
    engine::LabelAtlas* label = ScoreLabelMaker::make(scene, 500, engine::Vec2(100.f, 300.f), true, 0.f, {ceiling, 0.f});
    EXPECT_LE(highestTop(label, 120, [this](int n) { runFrames(n); }), ceiling + 0.01f);
}

TEST_F(HudScoreLabels, PayoutsOfOneJarShareALabelShowingTheirSumAndNeverGrowWiderThanAJar) {
    UiConfig::getInstance()->bigScoreParams = {style(99999, 40, true)};
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    runFrames(1);
    JarPayouts payouts;
    const engine::Vec2 middleJar(360.f, 200.f);
    const engine::Vec2 nextJar(504.f, 200.f);
    engine::LabelAtlas* first = payouts.show(scene, 1000, middleJar, 0.f, 330.f);
    ASSERT_NE(first, nullptr);
    runFrames(10);
    payouts.show(scene, 1000, middleJar, 0.f, 330.f);
    runFrames(10);
    engine::LabelAtlas* sum = payouts.show(scene, 1000, middleJar + engine::Vec2(3.f, 0.f), 0.f, 330.f);
    engine::LabelAtlas* other = payouts.show(scene, 500, nextJar, 0.f, 330.f);
    ASSERT_NE(sum, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(sum->getString(), "3000");
    EXPECT_EQ(other->getString(), "500");
    EXPECT_EQ(payouts.shownCount(), 2u);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    // The sum stands where the jar's first payout was shown, within a jar's width.
    EXPECT_FLOAT_EQ(sum->getPositionX(), 360.f);
    EXPECT_LE(sum->getContentSize().width * sum->getScaleX(), JarPayouts::kMaxWidth + 0.01f);

    // Once a label is gone, the jar's next payout starts afresh.
    runFrames(150);
    EXPECT_EQ(payouts.shownCount(), 0u);
    engine::LabelAtlas* fresh = payouts.show(scene, 200, middleJar, 0.f, 330.f);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getString(), "200");
}

} // namespace
