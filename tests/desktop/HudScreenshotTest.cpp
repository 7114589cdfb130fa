// The level screen's HUD as drawn by the headless host: on a 4:3 screen it
// must stand over the board column exactly as on a 9:16 one, with the side
// bars beside it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

int channelDistance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A frame of level 1, with the design point (x, y up) read back in pixels.
class Screen {
public:
    Screen(const TempFolder& folder, int width, int height) : width_(width), height_(height) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const std::string png = folder.file("hud-" + size + ".png");
        HostRun host(folder);
        const HostRun::Result run = host.headless({"--save", folder.file("save-" + size + ".json"), "--dump",
                                                   folder.file("dump-" + size + ".json"), "--level", "1", "--size",
                                                   size, "--frames", "120", "--screenshot", png});
        EXPECT_TRUE(run.succeeded());
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (loaded) picture_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Screen() { SDL_FreeSurface(picture_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool loaded() const { return picture_ && picture_->w == width_ && picture_->h == height_; }
    // Fixed height of 1280 design units on both screens here.
    float pixelsPerUnit() const { return height_ / 1280.f; }
    float visibleWidth() const { return width_ / pixelsPerUnit(); }
    float columnLeft() const { return std::max(0.f, (visibleWidth() - 720.f) / 2.f); }

    Rgb at(float designX, float designY) const {
        const int x = std::clamp(static_cast<int>(designX * pixelsPerUnit()), 0, width_ - 1);
        const int y = std::clamp(static_cast<int>((1280.f - designY) * pixelsPerUnit()), 0, height_ - 1);
        const auto* p = static_cast<const Uint8*>(picture_->pixels) + y * picture_->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    }
    // A point of the board column.
    Rgb inColumn(float x, float y) const { return at(columnLeft() + x, y); }

private:
    int width_;
    int height_;
    SDL_Surface* picture_ = nullptr;
};

TEST(HudScreenshot, TheHudStandsOverTheBoardColumnWithSideBarsBesideIt) {
    TempFolder folder;
    const Screen tall(folder, 720, 1280);
    const Screen square(folder, 1536, 2048);
    ASSERT_TRUE(tall.loaded());
    ASSERT_TRUE(square.loaded());
    ASSERT_FLOAT_EQ(square.columnLeft(), 120.f);

    // The top panel near both column edges and in its middle, the dock under
    // the skills: the same pixels on both screens, give or take the scaling.
    const struct {
        float x, y;
    } hudSpots[] = {{30.f, 1200.f}, {690.f, 1200.f}, {360.f, 1135.f}, {20.f, 20.f}, {360.f, 20.f}, {700.f, 60.f}};
    for (const auto& spot : hudSpots) {
        EXPECT_LE(channelDistance(square.inColumn(spot.x, spot.y), tall.inColumn(spot.x, spot.y)), 16)
            << spot.x << ", " << spot.y;
    }

    // Beside the column the side bars dim the background: none of the panel
    // (as the 9:16 screen shows it near that edge) reaches there.
    const struct {
        float marginX, panelX;
    } edges[] = {{60.f, 60.f}, {900.f, 690.f}};
    for (const auto& edge : edges) {
        EXPECT_GT(channelDistance(square.at(edge.marginX, 1200.f), tall.inColumn(edge.panelX, 1200.f)), 20)
            << edge.marginX;
    }
}

} // namespace
