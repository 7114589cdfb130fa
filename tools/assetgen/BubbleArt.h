#pragma once
#include <cairo.h>

#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Rgb.h"

namespace assetgen {

// The bubbles that sit in the board's cells: the six colours and the special
// ones (air, lightning, rock, black hole, cat), pictures and armatures.
class BubbleArt {
public:
    static constexpr int kSize = 80;        // picture side
    static constexpr double kRadius = 32.0; // the bubble itself: 64 px across, cells are 65 apart

    static void generate(AssetSink& sink);

    // Shared with gems and skill balls: the halo of a shot and the ring of a pop.
    static void drawGlow(AssetSink& sink, const std::string& path, const Rgb& colour, unsigned seed);
    static void drawBurst(AssetSink& sink, const std::string& path, const Rgb& colour, unsigned seed);
    // The cat of the gem goal: its head centred on (hx, hy), 44 units
    // across, and its open eyes, drawn on their own so they can blink.
    static void paintCatFace(cairo_t* cr, double hx, double hy);
    static void paintCatEyes(cairo_t* cr, double hx, double hy);

private:
    static void ordinary(AssetSink& sink, int colour);
    static void air(AssetSink& sink);
    static void lightning(AssetSink& sink);
    static void rock(AssetSink& sink);
    static void blackHole(AssetSink& sink);
    static void cat(AssetSink& sink);
};

} // namespace assetgen
