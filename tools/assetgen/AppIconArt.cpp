#include "tools/assetgen/AppIconArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include <algorithm>
#include <string>

namespace assetgen {

namespace {

// Drawn on a 256-unit square; the canvas scales it.
constexpr double kDesign = 256.0;
constexpr double kTileInset = 8.0;
constexpr double kTileCorner = 52.0;
constexpr double kBubbleRadius = 50.0;

struct IconBubble {
    double x, y;
    int colour;
};
// Two below, one resting in the dip between them, as bubbles hang in the grid.
constexpr IconBubble kBubbles[] = {{80, 168, 0}, {176, 168, 2}, {128, 86, 1}};

void tile(cairo_t* cr) {
    PaintKit::roundedRect(cr, kTileInset, kTileInset, kDesign - 2 * kTileInset, kDesign - 2 * kTileInset, kTileCorner);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, kTileInset, 0, kDesign - kTileInset);
    Rgb::hex(0x3A4FA8).stop(sky, 0);
    Rgb::hex(0x1C1F52).stop(sky, 1);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_set_line_width(cr, 6);
    Palette::outline().set(cr);
    cairo_stroke(cr);
}

void paintIcon(const Canvas& canvas) {
    const double scale = canvas.width() / kDesign;
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    tile(cr);
    cairo_restore(cr);
    // The bubbles' shadows, blurred at the picture's own pixel size.
    PaintKit::blurred(canvas, std::max(1, static_cast<int>(6 * scale)), 0.45, [&](cairo_t* shadow) {
        cairo_scale(shadow, scale, scale);
        cairo_set_source_rgb(shadow, 0.03, 0.02, 0.1);
        for (const IconBubble& b : kBubbles) PaintKit::circle(shadow, b.x, b.y + 7, kBubbleRadius);
        cairo_fill(shadow);
    });
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    for (const IconBubble& b : kBubbles) PaintKit::glossyBall(cr, b.x, b.y, kBubbleRadius, Palette::bubble(b.colour));
    // Small sizes lose the sparkle in the blur of a single pixel.
    if (canvas.width() >= 48) PaintKit::glint(cr, 150, 60, 22, 0.9);
    cairo_restore(cr);
}

} // namespace

void AppIconArt::generate(AssetSink& sink) {
    for (int size : kSizes) {
        Canvas canvas(size, size);
        paintIcon(canvas);
        const std::string side = std::to_string(size);
        sink.picture("icons/hicolor/" + side + "x" + side + "/apps/vorod.png", canvas);
    }
}

} // namespace assetgen
