// The screens around the levels as the headless host draws them: the main
// menu's Play button, the map's first level button and the level start
// dialog's panel stand where their layouts put them, on a 9:16 and a 3:4
// frame alike.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// Colour at a design point (y up) of a frame drawn 1280 units high.
struct Probe {
    int r, g, b;
};

Probe probe(const SDL_Surface* picture, int height, float designX, float designY) {
    const float scale = height / 1280.f;
    const int x = static_cast<int>(designX * scale), y = static_cast<int>((1280.f - designY) * scale);
    const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
    return Probe{p[0], p[1], p[2]};
}

} // namespace

TEST(ScreenScreenshot, MenuMapAndDialogStandOverTheCentredColumn) {
    TempFolder folder;
    HostRun host(folder);
    const struct {
        const char* screen;
        float x, y; // in the 720-unit column
        bool (*looksRight)(const Probe&);
        const char* what;
    } cases[] = {
        {"menu", 240, 590, [](const Probe& c) { return c.g > 150 && c.r < 120 && c.b < 140; }, "green Play button"},
        {"map", 560, 1027, [](const Probe& c) { return c.r > 200 && c.g > 90 && c.b < 110; }, "orange level 1 button"},
        {"start", 360, 580, [](const Probe& c) { return c.r > 220 && c.g > 200 && c.b > 160; }, "cream dialog panel"},
    };
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1440}}) {
        const float column = (width * 1280.f / height - 720.f) / 2.f;
        for (const auto& c : cases) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            const std::string png = folder.file(std::string(c.screen) + size + ".png");
            ASSERT_TRUE(host.headless({"--screen", c.screen, "--size", size, "--frames", "60", "--screenshot", png})
                            .succeeded());
            SDL_Surface* loaded = IMG_Load(png.c_str());
            ASSERT_NE(loaded, nullptr) << png;
            SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            ASSERT_NE(picture, nullptr);
            const Probe colour = probe(picture, height, column + c.x, c.y);
            EXPECT_TRUE(c.looksRight(colour)) << c.what << " on " << size << ": " << colour.r << "," << colour.g << ","
                                              << colour.b;
            SDL_FreeSurface(picture);
        }
    }
}
