/*
 * Paints the HUD's panels, plates, bar, stars and buttons, one picture per canvas, each sized by a
 * constant of the class. A few shared painters do most of the work: paintPlate for sunken wells in
 * a metal rim, paintCandy for round buttons, paintGoldStar for stars, and paintGlass with
 * paintTrim for the two wide bars. They build a shape by painting from the outside in, each layer
 * covering the middle of the last, so the order of the calls is what makes rims and outlines
 * visible. generate runs every painter once.
 */
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;

std::string path(const char* name) { return std::string(HudArt::kDir) + name; }

// Leaves a vertical metal gradient set as the source for the caller's next fill. y0 and y1 should
// span the shape, since beyond them the end colours simply continue.
void setMetal(cairo_t* cr, double y0, double y1, const Rgb& base) {
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, y0, 0, y1);
    base.lighter(0.55).stop(metal, 0);
    base.lighter(0.2).stop(metal, 0.3);
    base.stop(metal, 0.55);
    base.darker(0.3).stop(metal, 1);
    cairo_set_source(cr, metal);
    // The context holds its own reference to the source, so the pattern can be released before it
    // is used.
    cairo_pattern_destroy(metal);
}

// `shape` only lays a path; the colour and the fill are applied here. It has to be called before
// the object itself is painted, or the shadow would lie on top.
void softShadow(const Canvas& canvas, const std::function<void(cairo_t*)>& shape, double alpha = 0.45) {
    PaintKit::blurred(canvas, 3, alpha, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.04, 0.02, 0.12);
        shape(cr);
        cairo_fill(cr);
    });
}

// The two bars of the pause sign, or any short bold strokes: rim, then fill.
void boldStrokes(cairo_t* cr, const std::vector<std::array<double, 4>>& lines, double pen, double rim) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Called once for each stroke, because cairo_stroke uses up the path.
    auto trace = [&] {
        cairo_new_path(cr);
        for (const auto& l : lines) {
            cairo_move_to(cr, l[0], l[1]);
            cairo_line_to(cr, l[2], l[3]);
        }
    };
    trace();
    // The wide dark stroke goes underneath and shows by `rim` on each side: a pen of 5 with a rim
    // of 1.8 is 8.6 px wide in all.
    cairo_set_line_width(cr, pen + 2 * rim);
    Palette::outline().set(cr, 0.9);
    cairo_stroke(cr);
    trace();
    cairo_set_line_width(cr, pen);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

// `outer` is the radius of the whole painted star, rim included; the helper restores the caller's
// cairo state.
void HudArt::paintGoldStar(cairo_t* cr, double cx, double cy, double outer) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is smaller than `outer` to make room for the rim: 0.84 plus half of the 0.3 pen
    // gives 0.99 of it. For an outer radius of 25 the points lie at 21 and the notches at 10.5.
    const double r = outer * 0.84, inner = r * 0.5;
    // A five-pointed star reaches less far below its centre than above it, so it is moved down a
    // little to look centred.
    const double y = cy + outer * 0.05;
    PaintKit::star(cr, cx, y, 5, r, inner);
    // Dark stroke, orange stroke and gold fill share one path. Each covers the inner part of the
    // one before, so what remains outside the gold is 0.07 of `outer` in orange and then dark up
    // to 0.15.
    cairo_set_line_width(cr, outer * 0.3);
    Rgb::hex(0x5A2600).set(cr);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, outer * 0.14);
    Rgb::hex(0xFFA21E).set(cr);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(cx, y - r, cx, y + r);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.98, 0.7);
    cairo_pattern_add_color_stop_rgb(gold, 0.45, 1, 0.84, 0.2);
    cairo_pattern_add_color_stop_rgb(gold, 1, 1, 0.58, 0.06);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // Facets: the half of each point that faces the light is brighter.
    auto facet = [&](double tip, double notch) {
        cairo_move_to(cr, cx, y);
        cairo_line_to(cr, cx + r * std::cos(tip), y + r * std::sin(tip));
        cairo_line_to(cr, cx + inner * std::cos(notch), y + inner * std::sin(notch));
        cairo_close_path(cr);
    };
    const double half = 36 * kPi / 180;
    for (int i = 0; i < 5; ++i) {
        // Point 0 is straight up. Each point is split along its ridge: the notch 36 degrees
        // anticlockwise closes the bright half, the one 36 degrees clockwise the shaded half.
        const double a = (-90 + i * 72) * kPi / 180;
        facet(a, a - half);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.32);
        cairo_fill(cr);
        facet(a, a + half);
        cairo_set_source_rgba(cr, 0.6, 0.25, 0, 0.14);
        cairo_fill(cr);
    }
    PaintKit::glint(cr, cx - r * 0.32, y - r * 0.3, outer * 0.32, 0.9);
    cairo_restore(cr);
}

// Stacks outline, metal rim, highlight and well at insets of 0, 1.5, 2.5 and 5 px. The well loses
// 10 px in each direction, so w and h must be larger than that.
void HudArt::paintPlate(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& well, const Rgb& rim) {
    cairo_save(cr);
    PaintKit::roundedRect(cr, x, y, w, h, radius);
    Palette::outline().set(cr);
    cairo_fill(cr);
    // The radius shrinks by the same amount as the inset, which keeps the corners concentric and
    // the rim equally wide all round.
    PaintKit::roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius - 1.5);
    setMetal(cr, y, y + h, rim);
    cairo_fill(cr);
    // A bright edge along the top of the rim.
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.6);
    PaintKit::roundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, radius - 2.5);
    cairo_stroke(cr);
    const double inset = 5;
    const double wx = x + inset, wy = y + inset, ww = w - 2 * inset, wh = h - 2 * inset;
    // A radius below 6 would leave the well a corner of less than 1 px or even a negative one, so
    // it stops at 1.
    const double wr = std::max(1.0, radius - inset);
    PaintKit::roundedRect(cr, wx, wy, ww, wh, wr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, wy, 0, wy + wh);
    well.darker(0.4).stop(body, 0);
    well.stop(body, 0.55);
    well.lighter(0.12).stop(body, 1);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.4);
    Palette::outline().set(cr, 0.9);
    cairo_stroke(cr);
    // The well is sunk: shade falls from its top edge, light rises at its foot.
    cairo_save(cr);
    // The stroke used up the path, so the well is laid again to serve as the clip.
    PaintKit::roundedRect(cr, wx, wy, ww, wh, wr);
    cairo_clip(cr);
    // The shade covers 45 percent of the well, at most 14 px: a well 24 px high gets 10.8. Low
    // plates thus keep a lit lower half.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, wy, 0, wy + std::min(14.0, wh * 0.45));
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0.05, 0.5);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.05, 0);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.75, 0.7, 1, 0.28);
    // Shifted up by one pixel, the line's upper edge falls outside the clip while its lower edge
    // stays inside, so light shows at the foot and the sides but not at the top.
    PaintKit::roundedRect(cr, wx + 1, wy - 1, ww - 2, wh, wr);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

// Three nested discs: outline at r, pale rim at r - 1.3, coloured ball at r - 1.3 - rimWidth. The
// radius must exceed 1.3 + rimWidth, or nothing is left for the ball.
void HudArt::paintCandy(cairo_t* cr, double cx, double cy, double r, const Rgb& colour, double rimWidth) {
    cairo_save(cr);
    PaintKit::circle(cr, cx, cy, r);
    Palette::outline().set(cr);
    cairo_fill(cr);
    PaintKit::circle(cr, cx, cy, r - 1.3);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(rim, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.78, 0.8, 0.9);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
    PaintKit::glossyBall(cr, cx, cy, r - 1.3 - rimWidth, colour, {0.85, 1.0, 1.2, true});
}

namespace {

// The indigo glass both bars are made of: lit from the top, faint bubbles.
void paintGlass(const Canvas& canvas, double y0, double y1, unsigned seed) {
    const int w = canvas.width();
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* base = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb::hex(0x4D3AC0).stop(base, 0);
    Rgb::hex(0x3A2AA0).stop(base, 0.45);
    Rgb::hex(0x2A1D7A).stop(base, 0.88);
    Rgb::hex(0x22165F).stop(base, 1);
    cairo_set_source(cr, base);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(base);
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    // Keeps the cairo_paint below within the band; without the clip the light would also fall on
    // the rest of the canvas.
    cairo_clip(cr);
    // The light's centre is 60 px above the band, and it fades out 460 px from there, 400 px below
    // the band's top edge.
    cairo_pattern_t* light = cairo_pattern_create_radial(w / 2.0, y0 - 60, 40, w / 2.0, y0 - 60, 460);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 0.9, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 0.9, 1, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
    SeededNoise noise(seed);
    PaintKit::blurred(canvas, 2, 1.0, [&](cairo_t* bc) {
        cairo_rectangle(bc, 0, y0, w, y1 - y0);
        // The drawing context of the blurred layer needs its own clip, as the one above has
        // already been undone.
        cairo_clip(bc);
        // One bubble for every 4000 square pixels: a band of 720 by 100 gets 18, and a very small
        // one gets none.
        const int count = static_cast<int>((y1 - y0) * w / 4000);
        for (int i = 0; i < count; ++i) {
            // Centres keep 8 px away from the upper and lower edges, so the band has to be taller
            // than 16 px for the range to make sense.
            const double x = noise.range(0, w), y = noise.range(y0 + 8, y1 - 8), r = noise.range(5, 20);
            cairo_set_line_width(bc, 1.5);
            cairo_set_source_rgba(bc, 0.85, 0.8, 1, noise.range(0.05, 0.11));
            PaintKit::circle(bc, x, y, r);
            cairo_stroke(bc);
            cairo_set_source_rgba(bc, 1, 1, 1, 0.08);
            PaintKit::circle(bc, x - r * 0.35, y - r * 0.35, r * 0.2);
            cairo_fill(bc);
        }
    });
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y0, 0, y0 + 60);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    // No clip is active here, so the height is limited to the band; otherwise the gloss would
    // spill out of a band lower than 60 px.
    cairo_rectangle(cr, 0, y0, w, std::min(60.0, y1 - y0));
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

// A gold band across the picture with dark edges and rivets.
void paintTrim(cairo_t* cr, double w, double y) {
    // The dark bar runs from y - 2 to y + 10 and the gold covers y to y + 8, which leaves 2 px of
    // dark edge on each side. Callers have to allow for these 12 px.
    Rgb::hex(0x140C3A).set(cr);
    cairo_rectangle(cr, 0, y - 2, w, 12);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y, w, 8);
    setMetal(cr, y, y + 8, Palette::gold());
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.7);
    cairo_rectangle(cr, 0, y, w, 1);
    cairo_fill(cr);
    // The rivets have fixed places that do not follow `w`: 12 of them, 60 px apart, run from 30 to
    // 690, which is even across a width of 720.
    for (int i = 0; i < 12; ++i) PaintKit::glossyBall(cr, 30 + i * 60, y + 4, 2.6, Palette::gold().lighter(0.25), {0.9, 1.0, 0.8, false});
}

} // namespace

void HudArt::topPanel(AssetSink& sink) {
    const int w = kTopPanel.width, h = kTopPanel.height;
    Canvas canvas(w, h);
    // Trim along the foot, where the panel meets the bar the bubbles hang from.
    const double trim = h - 13;
    // The glass stops where the dark edge of the trim begins, at trim - 2.
    paintGlass(canvas, 0, trim - 2, 1500);
    cairo_t* cr = canvas.cr();
    paintTrim(cr, w, trim);
    // The trim ends at trim + 10, which is h - 3, so this fills the last three rows with a fade
    // from the trim's dark edge to the glass's lowest colour.
    cairo_pattern_t* foot = cairo_pattern_create_linear(0, trim + 10, 0, h);
    Rgb::hex(0x140C3A).stop(foot, 0);
    Rgb::hex(0x22165F).stop(foot, 1);
    cairo_set_source(cr, foot);
    cairo_rectangle(cr, 0, trim + 10, w, h - trim - 10);
    cairo_fill(cr);
    cairo_pattern_destroy(foot);
    sink.picture(path("top_panel.png"), canvas);
}

void HudArt::dock(AssetSink& sink) {
    const int w = kDock.width, h = kDock.height;
    Canvas canvas(w, h);
    // A soft shade above the trim, so the jars seem to stand on the shelf.
    PaintKit::blurred(canvas, 4, 0.5, [&](cairo_t* sc) {
        cairo_set_source_rgb(sc, 0.04, 0.02, 0.12);
        cairo_rectangle(sc, 0, 7, w, 6);
        cairo_fill(sc);
    });
    // The glass starts at 12, under the trim that covers 8 to 20, so its upper edge is hidden. The
    // trim must come last; it also covers most of the shade and leaves just the blur above it in
    // view.
    paintGlass(canvas, 12, h, 1510);
    paintTrim(canvas.cr(), w, 10);
    sink.picture(path("dock.png"), canvas);
}

void HudArt::plates(AssetSink& sink) {
    const Rgb well = Rgb::hex(0x1E1450);
    {
        const auto [w, h] = kLevelPlate;
        Canvas canvas(w, h);
        // The plate keeps 1 px free at the top and sides and 2 px at the foot. Half its height as
        // radius makes the ends full half circles. The other plates here follow the same sums.
        paintPlate(canvas.cr(), 1, 1, w - 2, h - 3, (h - 3) / 2.0, well, Palette::gold());
        sink.picture(path("level_plate.png"), canvas);
    }
    {
        const auto [w, h] = kScorePlate;
        Canvas canvas(w, h);
        paintPlate(canvas.cr(), 1, 1, w - 2, h - 3, (h - 3) / 2.0, well, Palette::gold());
        paintGoldStar(canvas.cr(), 31, h / 2.0 - 1, 17);
        sink.picture(path("score_plate.png"), canvas);
    }
    {
        // The price of five more shots: a coin, then the number.
        const auto [w, h] = kPricePlate;
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        paintPlate(cr, 1, 1, w - 2, h - 3, (h - 3) / 2.0, well, Palette::gold());
        const double cx = 27, cy = h / 2.0 - 1;
        PaintKit::glossyBall(cr, cx, cy, 15, Palette::gold(), {0.9, 1.0, 1.8, true});
        PaintKit::star(cr, cx, cy + 1, 5, 8, 3.6);
        Rgb::hex(0xC07A00).set(cr);
        cairo_fill(cr);
        sink.picture(path("price_plate.png"), canvas);
    }
    {
        const auto [w, h] = kShotsPlate;
        Canvas canvas(w, h);
        paintPlate(canvas.cr(), 1, 1, w - 2, h - 3, (h - 3) / 2.0, Rgb::hex(0x120C30), Palette::gold());
        sink.picture(path("shots_plate.png"), canvas);
    }
}

// Writes the track and the fill as two pictures, so the fill can be shown in part over the track.
void HudArt::progressBar(AssetSink& sink) {
    {
        const auto [w, h] = kProgressTrack;
        Canvas canvas(w, h);
        paintPlate(canvas.cr(), 1, 1, w - 2, h - 2, (h - 2) / 2.0, Rgb::hex(0x150C3C), Palette::gold());
        sink.picture(path("progress_track.png"), canvas);
    }
    const auto [w, h] = kProgressFill;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // Laid anew for the fill, the clip and the outline, because each of them uses up the path. The
    // inset of 0.5 keeps the 1 px outline on whole pixels and inside the canvas.
    auto pill = [&] { PaintKit::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2.0); };
    // Pink when the bar starts, gold by the third star.
    cairo_pattern_t* hue = cairo_pattern_create_linear(0, 0, w, 0);
    Rgb::hex(0xFF4FB0).stop(hue, 0);
    Rgb::hex(0xFF7E5A).stop(hue, 0.45);
    Rgb::hex(0xFFD43A).stop(hue, 1);
    pill();
    cairo_set_source(cr, hue);
    cairo_fill(cr);
    cairo_pattern_destroy(hue);
    cairo_save(cr);
    pill();
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    // Stripes are 10 px wide and 22 px apart, and lean right by 0.8 h on the way up. They start at
    // -h because a first stripe at 0 would leave the upper left end bare.
    for (double x = -h; x < w + h; x += 22) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 10, h);
        cairo_line_to(cr, x + 10 + h * 0.8, 0);
        cairo_line_to(cr, x + h * 0.8, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.4);
    cairo_pattern_add_color_stop_rgba(shade, 0.45, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.3, 0, 0.2, 0.3);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    // The line stops 0.6 h short of each side, clear of the round ends.
    cairo_move_to(cr, h * 0.6, 5);
    cairo_line_to(cr, w - h * 0.6, 5);
    cairo_stroke(cr);
    pill();
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.35, 0.05, 0.2, 0.6);
    cairo_stroke(cr);
    sink.picture(path("progress_fill.png"), canvas);
}

void HudArt::stars(AssetSink& sink) {
    {
        const auto [w, h] = kStarSlot;
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        const double cx = w / 2.0, cy = h / 2.0 + 1;
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        PaintKit::star(cr, cx, cy, 5, 18.5, 9.2);
        // Half of the 6 px pen lies outside the star, and the hole then covers the inner half, so
        // a dark edge of 3 px remains. The preserved path also serves the thin pale line on top.
        cairo_set_line_width(cr, 6);
        Palette::outline().set(cr);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* hole = cairo_pattern_create_linear(0, cy - 18, 0, cy + 16);
        Rgb::hex(0x0E0828).stop(hole, 0);
        Rgb::hex(0x30226E).stop(hole, 1);
        cairo_set_source(cr, hole);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(hole);
        cairo_set_line_width(cr, 1.6);
        cairo_set_source_rgba(cr, 0.72, 0.64, 1, 0.75);
        cairo_stroke(cr);
        sink.picture(path("star_slot.png"), canvas);
    }
    const auto [w, h] = kStarLit;
    Canvas canvas(w, h);
    // The glow is painted first so the star lies over it. Capturing w and h, which are structured
    // bindings, in a lambda takes C++20.
    PaintKit::blurred(canvas, 4, 0.7, [&](cairo_t* gc) {
        cairo_set_source_rgba(gc, 1, 0.85, 0.3, 1);
        PaintKit::star(gc, w / 2.0, h / 2.0 + 1, 5, 22, 11);
        cairo_fill(gc);
    });
    paintGoldStar(canvas.cr(), w / 2.0, h / 2.0, 23);
    sink.picture(path("star_lit.png"), canvas);
}

void HudArt::goalFrame(AssetSink& sink) {
    const auto [w, h] = kGoalFrame;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    paintPlate(cr, 1, 1, w - 2, h - 3, 24, Rgb::hex(0x4632B0), Palette::gold());
    // The last stop is fully transparent at 56 px, the radius of the circle filled below, so the
    // light has no visible border.
    cairo_pattern_t* spot = cairo_pattern_create_radial(w / 2.0, kGoalIconY, 6, w / 2.0, kGoalIconY, 56);
    cairo_pattern_add_color_stop_rgba(spot, 0, 1, 0.95, 1, 0.38);
    cairo_pattern_add_color_stop_rgba(spot, 0.6, 0.8, 0.7, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(spot, 1, 0.8, 0.7, 1, 0);
    cairo_set_source(cr, spot);
    PaintKit::circle(cr, w / 2.0, kGoalIconY, 56);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    const double cw = 148, ch = 34;
    // The counter's well is centred across the frame and on kGoalCounterY. With the plate's inset
    // of 5 px, the room left for the number is 138 by 24.
    paintPlate(cr, (w - cw) / 2, kGoalCounterY - ch / 2, cw, ch, ch / 2, Rgb::hex(0x1A1046), Rgb::hex(0x8C7CE6));
    PaintKit::glint(cr, 22, 24, 7, 0.8);
    PaintKit::glint(cr, w - 26, 30, 5, 0.6);
    sink.picture(path("goal_frame.png"), canvas);
}

void HudArt::skillButtons(AssetSink& sink) {
    {
        const auto [w, h] = kSkillSocket;
        Canvas canvas(w, h);
        // The radius comes from the width alone, so the socket has to be square. The shadow, 3 px
        // lower, still ends 1 px inside the canvas.
        const double c = w / 2.0, r = c - 4;
        softShadow(canvas, [&](cairo_t* sc) { PaintKit::circle(sc, c, c + 3, r); });
        cairo_t* cr = canvas.cr();
        PaintKit::circle(cr, c, c, r);
        Palette::outline().set(cr);
        cairo_fill(cr);
        PaintKit::circle(cr, c, c, r - 1.5);
        setMetal(cr, c - r, c + r, Palette::gold());
        cairo_fill(cr);
        // The gold reaches from r - 1.5 in to r - 7, a ring of 5.5 px.
        const double well = r - 7;
        PaintKit::circle(cr, c, c, well);
        // The bright centre sits below the middle by 0.3 of the radius, which makes the disc look
        // hollow: a dish lit from above is brightest low down.
        cairo_pattern_t* deep = cairo_pattern_create_radial(c, c + well * 0.3, 2, c, c, well);
        Rgb::hex(0x6A58E0).stop(deep, 0);
        Rgb::hex(0x3A2A9E).stop(deep, 0.7);
        Rgb::hex(0x1E1460).stop(deep, 1);
        cairo_set_source(cr, deep);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(deep);
        cairo_set_line_width(cr, 1.5);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        cairo_save(cr);
        PaintKit::circle(cr, c, c, well);
        cairo_clip(cr);
        cairo_set_line_width(cr, 6);
        cairo_set_source_rgba(cr, 0, 0, 0.05, 0.35);
        // A ring a little larger than the well and 3 px lower. Inside the clip it shows as a
        // crescent, 4 px deep at the top and gone at the bottom, where it lies wholly outside.
        PaintKit::circle(cr, c, c + 3, well + 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.2);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.75);
        cairo_new_sub_path(cr);
        // With y pointing down, 200 to 290 degrees runs from the left over the top, and r - 4 is
        // about the middle of the gold ring.
        cairo_arc(cr, c, c, r - 4, 200 * kPi / 180, 290 * kPi / 180);
        cairo_stroke(cr);
        sink.picture(path("skill_socket.png"), canvas);
    }
    {
        const auto [w, h] = kBadge;
        Canvas canvas(w, h);
        softShadow(canvas, [&](cairo_t* sc) { PaintKit::circle(sc, w / 2.0, h / 2.0 + 1.5, w / 2.0 - 3); }, 0.5);
        paintCandy(canvas.cr(), w / 2.0, h / 2.0, w / 2.0 - 3, Palette::bubble(0), 2.4);
        sink.picture(path("skill_badge.png"), canvas);
    }
    for (int pressed = 0; pressed < 2; ++pressed) {
        const auto [w, h] = kBuyButton;
        Canvas canvas(w, h);
        // The pressed picture has the same canvas and centre and a radius 1 px smaller, so
        // swapping the two makes the button sink without moving.
        const double c = w / 2.0, r = c - 3 - pressed;
        softShadow(canvas, [&](cairo_t* sc) { PaintKit::circle(sc, c, c + 1.5, r); }, 0.5);
        const Rgb green = Palette::bubble(3);
        paintCandy(canvas.cr(), c, c, r, pressed ? green.darker(0.25) : green, 2.4);
        // Both strokes of the plus go into one call, so the rim lies under the whole sign. Two
        // calls would draw the second rim across the first stroke.
        boldStrokes(canvas.cr(), {{c, c - 8, c, c + 8}, {c - 8, c, c + 8, c}}, 5, 1.8);
        sink.picture(path(pressed ? "skill_buy_down.png" : "skill_buy.png"), canvas);
    }
}

void HudArt::pauseButton(AssetSink& sink) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        const auto [w, h] = kPauseButton;
        Canvas canvas(w, h);
        const double c = w / 2.0, r = c - 5 - pressed * 2;
        softShadow(canvas, [&](cairo_t* sc) { PaintKit::circle(sc, c, c + 3, r); });
        const Rgb blue = Rgb::hex(0x31A4FF);
        paintCandy(canvas.cr(), c, c, r, pressed ? blue.darker(0.25) : blue, 3.5);
        // Every measure of the bars but the rim scales with r, so the sign shrinks with the
        // pressed button. For r = 40 they are 28.8 px long without their caps, 9.6 thick and 17.6
        // apart, which leaves 3.6 px between the rims.
        const double bar = r * 0.36;
        boldStrokes(canvas.cr(), {{c - r * 0.22, c - bar, c - r * 0.22, c + bar}, {c + r * 0.22, c - bar, c + r * 0.22, c + bar}},
                    r * 0.24, 2.2);
        sink.picture(path(pressed ? "pause_down.png" : "pause.png"), canvas);
    }
}

// Each painter works on canvases of its own and reads none of the other pictures, so they do not
// depend on this order.
void HudArt::generate(AssetSink& sink) {
    topPanel(sink);
    dock(sink);
    plates(sink);
    progressBar(sink);
    stars(sink);
    goalFrame(sink);
    skillButtons(sink);
    pauseButton(sink);
}

} // namespace assetgen
