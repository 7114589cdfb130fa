#include <gtest/gtest.h>

#include <SDL_image.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/TapTarget.h"
#include "app/VorodApi.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "play/DizurevevScene.h"
#include "screens/OneScene.h"
#include "support/TempFolder.h"

// The game on phone and tablet screens, in frame pixels: the layout rule
// picks the visible area, every screen fits in it, the level's side bars
// stand where the layout puts them, and a finger on a button's picture, in
// pixels, presses that button.
namespace {

struct PhoneScreen {
    const char* name;
    int width;
    int height;
    // What the layout rule gives: taller than 16:10 keeps the 720-wide design
    // (visible height = height / scale), squatter keeps its 1280 height.
    float visibleWidth;
    float visibleHeight;
    float scale;  // frame pixels per design unit
    bool wide;    // the board column stands centred between side bars
};

void PrintTo(const PhoneScreen& screen, std::ostream* out) { *out << screen.name; }

const PhoneScreen kScreens[] = {
    {"1080x2400", 1080, 2400, 720.f, 1600.f, 1.5f, false},        // 20:9
    {"1080x2340", 1080, 2340, 720.f, 1560.f, 1.5f, false},        // 19.5:9
    {"1440x3200", 1440, 3200, 720.f, 1600.f, 2.f, false},         // 20:9, more pixels
    {"1536x2048", 1536, 2048, 960.f, 1280.f, 1.6f, true},         // 4:3 tablet
    {"2048x2732", 2048, 2732, 959.5315f, 1280.f, 2.134375f, true}, // tall tablet
};

class PhoneScreens : public ::testing::TestWithParam<PhoneScreen> {
protected:
    void SetUp() override {
        const PhoneScreen& screen = GetParam();
        save_ = folder_.file("settings.json");
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save_.c_str(), 1, 1, screen.width, screen.height, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        ASSERT_EQ(vorod_attach_offscreen(), 0);
    }
    void TearDown() override { vorod_destroy(); }

    static void run(int frames) {
        for (int i = 0; i < frames; ++i) vorod_step(1.f / 60.f);
    }

    // A finger down and up on the frame pixel (x right, y down) where a
    // design point is drawn, by the layout's own numbers.
    void tapPixelsOver(const engine::Vec2& design) {
        const PhoneScreen& screen = GetParam();
        const float marginX = (static_cast<float>(screen.width) - screen.visibleWidth * screen.scale) / 2.f;
        const float px = marginX + design.x * screen.scale;
        const float py = (screen.visibleHeight - design.y) * screen.scale;
        vorod_touch_pixels(VOROD_TOUCH_BEGAN, 1, px, py);
        vorod_step(1.f / 60.f);
        vorod_touch_pixels(VOROD_TOUCH_ENDED, 1, px, py);
        run(2);
    }

    static engine::Node* shown(const char* name) {
        return TapTarget::find(engine::Director::getInstance().getRunningScene(), name, 0);
    }

    TempFolder folder_{"phone"};
    std::string save_;
};

// A node's content box in design units of the visible area.
engine::Rect worldBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// A widget that shows something or takes touches; a bare container or a
// panel without a picture or colour is only a frame for its children.
bool drawsOrTakesTouches(const engine::Widget& widget) {
    if (widget.isTouchEnabled()) return true;
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&widget))
        return panel->hasBackgroundImage() || panel->hasBackgroundColor();
    return std::string(widget.getClassName()) != "Widget";
}

// Every shown widget with a box that draws or takes touches, its name and
// box; what a clipping panel holds is cut at that panel, so only the panel
// counts.
void collectShownWidgets(engine::Node* node, std::vector<std::pair<std::string, engine::Rect>>& out) {
    if (!node || !node->isVisible()) return;
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (widget && drawsOrTakesTouches(*widget) && node->getContentSize().width > 0.f &&
        node->getContentSize().height > 0.f) {
        out.emplace_back(node->getName(), worldBox(*node));
    }
    auto* panel = dynamic_cast<engine::Panel*>(node);
    if (panel && panel->isClippingEnabled()) return;
    for (engine::Node* child : node->getChildren()) collectShownWidgets(child, out);
}

// The shown black colour layers of opacity 60: the level's side bars.
void collectSideBars(engine::Node* node, std::vector<engine::Rect>& out) {
    if (!node || !node->isVisible()) return;
    auto* layer = dynamic_cast<engine::LayerColor*>(node);
    if (layer && layer->getColor() == engine::Color3B(0, 0, 0) && layer->getOpacity() == 60)
        out.push_back(worldBox(*layer));
    for (engine::Node* child : node->getChildren()) collectSideBars(child, out);
}

// Nothing of the screen lies past the visible area (half a pixel of slack).
void expectEverythingShown(const PhoneScreen& screen, const char* what) {
    std::vector<std::pair<std::string, engine::Rect>> widgets;
    collectShownWidgets(engine::Director::getInstance().getRunningScene(), widgets);
    ASSERT_FALSE(widgets.empty()) << what;
    const float slack = 0.5f / screen.scale;
    for (const auto& [name, box] : widgets) {
        EXPECT_GE(box.getMinX(), -slack) << what << ": " << name << " is cut at the left";
        EXPECT_GE(box.getMinY(), -slack) << what << ": " << name << " is cut at the bottom";
        EXPECT_LE(box.getMaxX(), screen.visibleWidth + slack) << what << ": " << name << " is cut at the right";
        EXPECT_LE(box.getMaxY(), screen.visibleHeight + slack) << what << ": " << name << " is cut at the top";
    }
}

TEST_P(PhoneScreens, TheVisibleAreaFollowsTheLayoutRule) {
    const PhoneScreen& screen = GetParam();
    const engine::Director& director = engine::Director::getInstance();
    EXPECT_NEAR(director.getVisibleSize().width, screen.visibleWidth, 0.01f);
    EXPECT_NEAR(director.getVisibleSize().height, screen.visibleHeight, 0.01f);
    // The frame's corners are the visible area's.
    const engine::Vec2 topLeft = director.convertFramePixelToDesign(engine::Vec2(0.f, 0.f));
    const engine::Vec2 bottomRight = director.convertFramePixelToDesign(
        engine::Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    EXPECT_NEAR(topLeft.x, 0.f, 0.01f);
    EXPECT_NEAR(topLeft.y, screen.visibleHeight, 0.01f);
    EXPECT_NEAR(bottomRight.x, screen.visibleWidth, 0.01f);
    EXPECT_NEAR(bottomRight.y, 0.f, 0.01f);
}

// Main menu, then Play pressed by pixels: the level map.
TEST_P(PhoneScreens, TheMenuFitsAndPlayPressedByItsPixelsOpensTheMap) {
    const PhoneScreen& screen = GetParam();
    ASSERT_EQ(vorod_open_screen(0), 0);
    run(200);
    engine::Node* play = shown("btn_play");
    ASSERT_NE(play, nullptr) << "no main menu";
    expectEverythingShown(screen, "main menu");
    tapPixelsOver(TapTarget::centreOf(*play));
    run(60);
    EXPECT_NE(shown("btn_back"), nullptr) << "Play did not open the level map";
    EXPECT_EQ(shown("btn_play"), nullptr);
    expectEverythingShown(screen, "level map");
}

// A level: the HUD fits, the side bars cover exactly the margins beside the
// 720-wide column (none on a tall phone), and the pause button pressed by
// its pixels opens the pause dialog.
TEST_P(PhoneScreens, TheLevelFitsWithItsSideBarsAndPausePressedByItsPixelsPauses) {
    const PhoneScreen& screen = GetParam();
    // Level 9: the first without a tutorial over it.
    ASSERT_EQ(vorod_open_level(9), 0);
    run(60);
    ASSERT_NE(DizurevevScene::findRunning(), nullptr);
    expectEverythingShown(screen, "level 9");

    std::vector<engine::Rect> bars;
    collectSideBars(engine::Director::getInstance().getRunningScene(), bars);
    if (!screen.wide) {
        EXPECT_TRUE(bars.empty()) << "side bars on a screen as narrow as the column";
    } else {
        const float barWidth = (screen.visibleWidth - 720.f) / 2.f;
        ASSERT_EQ(bars.size(), 2u);
        for (const engine::Rect& bar : bars) {
            EXPECT_NEAR(bar.size.width, barWidth, 0.01f);
            EXPECT_NEAR(bar.size.height, 1280.f, 0.01f);
            EXPECT_NEAR(bar.getMinY(), 0.f, 0.01f);
        }
        EXPECT_NEAR(std::min(bars[0].getMinX(), bars[1].getMinX()), 0.f, 0.01f);
        EXPECT_NEAR(std::max(bars[0].getMinX(), bars[1].getMinX()), screen.visibleWidth - barWidth, 0.01f);
    }

    engine::Node* pause = shown("main_pause_bt");
    ASSERT_NE(pause, nullptr);
    tapPixelsOver(TapTarget::centreOf(*pause));
    run(30);
    const std::string dump = vorod_dump_state();
    EXPECT_NE(dump.find("\"VorodLullGame\""), std::string::npos) << "the pause button did not pause";
    expectEverythingShown(screen, "pause dialog");
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneScreens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<PhoneScreen>& info) {
                             return std::string("Screen_") + info.param.name;
                         });

} // namespace
