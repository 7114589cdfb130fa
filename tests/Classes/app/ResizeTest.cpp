/*
 * Drives the game through its vorod_ calls with an offscreen target and checks what a change of
 * window shape does to a running level. The fixture creates the game at 720 x 1280, attaches the
 * target, opens level 1 and runs 30 frames. The test then resizes, steps once, and compares the
 * Director's design area and the pixels of a saved screenshot with the expected layout.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "app/VorodApi.h"
#include "engine/core/Director.h"
#include "play/DizurevevScene.h"
#include "support/TempFolder.h"

namespace {

// The game started in a 9:16 frame and the window was then made 16:9.
class ResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        save_ = folder_.file("settings.json");
        picture_ = folder_.file("window.png");
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save_.c_str(), 1, 1, 720, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        ASSERT_EQ(vorod_attach_offscreen(), 0);
        ASSERT_EQ(vorod_open_level(1), 0);
        for (int i = 0; i < 30; ++i) vorod_step(1.f / 60.f);
    }
    // GoogleTest runs this even when an ASSERT in SetUp has failed, so vorod_destroy can follow a
    // create or attach that did not succeed.
    void TearDown() override { vorod_destroy(); }

    TempFolder folder_{"resize"};
    std::string save_;
    std::string picture_;
};

TEST_F(ResizeTest, TheLevelKeepsItsColumnCentredBetweenBars) {
    const engine::Size before = engine::Director::getInstance().getVisibleSize();
    vorod_resize(1280, 720);
    vorod_step(1.f / 60.f);
    const engine::Director& director = engine::Director::getInstance();
    EXPECT_FLOAT_EQ(director.getVisibleSize().width, before.width);
    EXPECT_FLOAT_EQ(director.getVisibleSize().height, before.height);
    // The column is 405 pixels wide in the middle of 1280: its corners are
    // the design area's corners.
    const engine::Vec2 topLeft = director.convertFramePixelToDesign(engine::Vec2(437.5f, 0.f));
    // The full height sets the scale: 720 / 1280 = 0.5625, so the column is 720 x 0.5625 = 405
    // wide and starts at (1280 - 405) / 2 = 437.5. Design y grows upwards, so the frame's top edge
    // is 1280.
    EXPECT_NEAR(topLeft.x, 0.f, 0.01f);
    EXPECT_NEAR(topLeft.y, 1280.f, 0.01f);
    const engine::Vec2 centre = director.convertFramePixelToDesign(engine::Vec2(640.f, 360.f));
    EXPECT_NEAR(centre.x, 360.f, 0.01f);
    EXPECT_NEAR(centre.y, 640.f, 0.01f);

    ASSERT_EQ(vorod_screenshot(picture_.c_str()), 0);
    SDL_Surface* loaded = IMG_Load(picture_.c_str());
    ASSERT_NE(loaded, nullptr);
    // A fixed byte order lets the lambda below read red, green and blue as bytes 0, 1 and 2,
    // however the PNG was loaded.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    const auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width x
        // 4.
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // Both bars are one plain colour; the column is drawn.
    EXPECT_EQ(pixel(10, 360), pixel(1270, 360));
    // x 430 is still in the left bar, which ends at 437.5.
    EXPECT_EQ(pixel(10, 10), pixel(430, 700));
    EXPECT_NE(pixel(640, 300), pixel(10, 360));
    SDL_FreeSurface(picture);
    // Still the level, whatever the shape.
    EXPECT_NE(DizurevevScene::findRunning(), nullptr);
}

} // namespace
