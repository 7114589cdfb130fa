#include "tools/assetgen/GuidePageArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/DialogArt.h"
#include "tools/assetgen/GemArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/WrittenPicture.h"

namespace assetgen {

namespace {

constexpr double kW = DialogArt::kGuidePage.width;
constexpr double kH = DialogArt::kGuidePage.height;
// The pages' bubbles are 40 units across; the board's pictures hold 64.
constexpr double kBallRadius = 20;
constexpr double kPictureScale = 2 * kBallRadius / (2 * BubbleArt::kRadius);
// Where the shot waits, as the launcher holds it.
constexpr double kShotX = 150, kShotY = 170;

// A special's picture and the overlays its armature draws on it.
std::vector<std::string> special(const std::string& name, const std::vector<std::string>& overlays) {
    const std::string base = "tx_effect/" + name + "/" + name;
    std::vector<std::string> layers{base + ".png"};
    for (const std::string& overlay : overlays) layers.push_back(base + "_" + overlay + ".png");
    return layers;
}

void background(cairo_t* cr) {
    PaintKit::roundedRect(cr, 2, 2, kW - 4, kH - 4, 18);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kH);
    Rgb::hex(0x4D3AC0).stop(sky, 0);
    Rgb::hex(0x22165F).stop(sky, 1);
    cairo_set_source(cr, sky);
    cairo_pattern_destroy(sky);
    cairo_fill(cr);
}

void ball(const Canvas& c, double x, double y, int colour, double r = kBallRadius) {
    PaintKit::glossyBall(c.cr(), x, y, r, Palette::bubble(colour));
}

// A row of the page's bubbles from the left edge; -1 leaves a cell empty.
void row(const Canvas& c, double y, const std::vector<int>& colours) {
    for (size_t i = 0; i < colours.size(); ++i) {
        if (colours[i] >= 0) ball(c, 40 + i * 44.0, y, colours[i]);
    }
}

// The aim guide's dots from the shot towards a point.
void dots(const Canvas& c, double x0, double y0, double x1, double y1) {
    for (int i = 1; i < 7; ++i) {
        const double t = i / 7.0;
        PaintKit::circle(c.cr(), x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 4);
        cairo_set_source_rgba(c.cr(), 1, 1, 1, 0.85);
        cairo_fill(c.cr());
    }
}

// The board's own picture of a special, at the page's bubble size.
void picture(AssetSink& sink, const Canvas& c, const std::string& name, double x, double y, double grow = 1.0,
             const std::vector<std::string>& overlays = {}) {
    for (const std::string& layer : special(name, overlays)) {
        WrittenPicture::paint(sink, c, layer, x, y, kPictureScale * grow);
    }
}

// Little sparks where something breaks or bursts.
void sparks(cairo_t* cr, double x, double y, double reach) {
    for (int i = 0; i < 3; ++i) {
        const double a = (i * 120 + 30) * PaintKit::kPi / 180;
        PaintKit::glint(cr, x + reach * std::cos(a), y + reach * std::sin(a), 7, 0.95);
    }
}

} // namespace

void GuidePageArt::generate(AssetSink& sink) {
    const auto page = [&](const std::string& topic, const std::function<void(Canvas&)>& paint) {
        Canvas canvas(DialogArt::kGuidePage.width, DialogArt::kGuidePage.height);
        background(canvas.cr());
        paint(canvas);
        sink.picture(std::string(DialogArt::kGuideDir) + "guide_" + topic + ".png", canvas);
    };
    page("aim", [&](Canvas& c) {
        row(c, 34, {0, 1, 2, 3, 4, 5});
        row(c, 72, {2, 2, 5, 1, 0, 3});
        ball(c, kShotX, kShotY, 2, 22);
        dots(c, kShotX, kShotY, 128, 96);
    });
    page("match", [&](Canvas& c) {
        row(c, 34, {1, 3, 0, 0, 0, 4});
        PaintKit::roundedRect(c.cr(), 106, 10, 136, 48, 24);
        cairo_set_source_rgba(c.cr(), 1, 1, 0.6, 0.9);
        cairo_set_line_width(c.cr(), 4);
        cairo_stroke(c.cr());
        ball(c, kShotX, kShotY, 0, 22);
        dots(c, kShotX, kShotY, 172, 66);
    });
    page("drop", [&](Canvas& c) {
        row(c, 34, {3, 4, 5, 1, 2, 0});
        for (int i = 0; i < 3; ++i) ball(c, 90 + i * 60.0, 110 + i * 18.0, i + 1, 18);
        for (int i = 0; i < 3; ++i) {
            PaintKit::roundedRect(c.cr(), 50 + i * 80.0, 160, 60, 32, 8);
            cairo_set_source_rgba(c.cr(), 0.6, 0.85, 1, 0.8);
            cairo_fill(c.cr());
        }
    });
    page("tiles", [&](Canvas& c) {
        for (int i = 0; i < 4; ++i) HudArt::paintGoldStar(c.cr(), 60 + i * 60.0, 60, 22);
        row(c, 60, {1, -1, 3, -1, 2, -1});
        ball(c, kShotX, kShotY, 1, 22);
    });
    // A red gem with its cat inside and a red shot on its way: the gem's own
    // colour breaks it and frees the cat.
    page("gems", [&](Canvas& c) {
        row(c, 34, {2, 3, -1, -1, 1, 2});
        GemArt::paintGem(c, kShotX, 56, Palette::bubble(0));
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, kShotX, 57);
        cairo_scale(cr, 0.5, 0.5);
        BubbleArt::paintCatFace(cr, 0, 0);
        BubbleArt::paintCatEyes(cr, 0, 0);
        cairo_restore(cr);
        ball(c, kShotX, kShotY, 0, 22);
        dots(c, kShotX, kShotY, kShotX, 94);
    });
    // The shot's dots run through the air bubble to the bubble behind it.
    page("air", [&](Canvas& c) {
        row(c, 34, {3, 4, 1, 0, 2, 5});
        picture(sink, c, "bubble_air", 172, 100, 1.0, {"swirl"});
        ball(c, kShotX, kShotY, 0, 22);
        dots(c, kShotX, kShotY, 172, 40);
        sparks(c.cr(), 172, 100, 24);
    });
    // The lightning bubble's row lights up from edge to edge.
    page("lightning", [&](Canvas& c) {
        row(c, 60, {1, 2, -1, 3, 4, 0});
        cairo_t* cr = c.cr();
        cairo_pattern_t* flash = cairo_pattern_create_linear(0, 44, 0, 76);
        cairo_pattern_add_color_stop_rgba(flash, 0, 1, 0.95, 0.5, 0);
        cairo_pattern_add_color_stop_rgba(flash, 0.5, 1, 0.98, 0.7, 0.75);
        cairo_pattern_add_color_stop_rgba(flash, 1, 1, 0.95, 0.5, 0);
        cairo_rectangle(cr, 12, 44, kW - 24, 32);
        cairo_set_source(cr, flash);
        cairo_pattern_destroy(flash);
        cairo_fill(cr);
        picture(sink, c, "bubble_lightning", 128, 60, 1.15, {"bolt"});
        ball(c, kShotX, kShotY, 3, 22);
        dots(c, kShotX, kShotY, 128, 84);
    });
    // A rock between two blue bubbles: the blue shot pops them and the rock cracks.
    page("rock", [&](Canvas& c) {
        picture(sink, c, "bubble_rock", 84, 60);
        row(c, 60, {-1, -1, 2, 2, -1, -1});
        picture(sink, c, "bubble_rock", 216, 60);
        ball(c, kShotX, kShotY, 2, 22);
        dots(c, kShotX, kShotY, 150, 86);
        sparks(c.cr(), 84, 60, 22);
        sparks(c.cr(), 216, 60, 22);
    });
    // A cloud hides the bubble beside the red pair the shot pops.
    page("cloud", [&](Canvas& c) {
        row(c, 60, {4, 1, 0, 0, 3, 5});
        picture(sink, c, "tx_yunduo", 84, 60, 1.1);
        picture(sink, c, "tx_yunduo", 216, 60, 1.1);
        ball(c, kShotX, kShotY, 0, 22);
        dots(c, kShotX, kShotY, 150, 86);
    });
    // Three shots into the black hole: two are swallowed, the third bursts it.
    page("blackhole", [&](Canvas& c) {
        picture(sink, c, "heidong", kShotX, 62, 1.3, {"swirl3", "shine"});
        const double from[3][2] = {{70, 168}, {150, 178}, {230, 168}};
        for (int i = 0; i < 3; ++i) {
            ball(c, from[i][0], from[i][1], i * 2, 16);
            dots(c, from[i][0], from[i][1], kShotX, 92);
        }
        sparks(c.cr(), kShotX, 62, 30);
    });
}

} // namespace assetgen
