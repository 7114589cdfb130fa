/*
 * Paints the pictures of the play screen with cairo and hands each one to the sink under a fixed
 * path. Each picture gets its own Canvas, is painted from back to front, since later shapes cover
 * earlier ones, and is handed over once it is finished. The methods share no state, so they can
 * run in any order. Soft layers go through PaintKit::blurred, whose callback draws with the
 * context it is given, while sharp shapes go straight to the canvas's own context. Coordinates are
 * pixels with y growing downwards.
 */
#include "tools/assetgen/ScreenArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;

// Leaves a vertical gradient as the source of cr for the caller's next fill: light at y0, the
// plain base colour at 60 percent, dark at y1. Beyond y0 and y1 a cairo gradient goes on with its
// end colours. cairo_set_source takes its own reference, so dropping this one does not end the
// pattern.
void metalGradient(cairo_t* cr, double y0, double y1, const Rgb& base) {
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, y0, 0, y1);
    base.lighter(0.5).stop(metal, 0);
    base.lighter(0.15).stop(metal, 0.35);
    base.stop(metal, 0.6);
    base.darker(0.35).stop(metal, 1);
    cairo_set_source(cr, metal);
    cairo_pattern_destroy(metal);
}

} // namespace

// Builds the picture in layers: sky, light, slanted beams, bubbles, hills. The sky fills the whole
// canvas first, so the translucent layers after it have something to tint.
void ScreenArt::background(AssetSink& sink) {
    Canvas canvas(720, 1280);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 1280);
    Rgb::hex(0x2B2A7A).stop(sky, 0);
    Rgb::hex(0x4B4AB0).stop(sky, 0.35);
    Rgb::hex(0x8A74D0).stop(sky, 0.7);
    Rgb::hex(0xC79AD8).stop(sky, 1);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Soft light falling from the top.
    cairo_pattern_t* light = cairo_pattern_create_radial(360, -200, 50, 360, -200, 1100);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    PaintKit::blurred(canvas, 30, 0.35, [&](cairo_t* rc) {
        for (int i = 0; i < 5; ++i) {
            const double x = 60 + i * 150;
            // Each beam widens from 60 pixels at the top to 100 at the bottom and leans right: for
            // i = 0 it spans 30 to 90 at y 0 and 180 to 280 at y 1280. The next one starts at 330
            // down there, so neighbours do not overlap.
            cairo_move_to(rc, x - 30, 0);
            cairo_line_to(rc, x + 30, 0);
            cairo_line_to(rc, x + 220, 1280);
            cairo_line_to(rc, x + 120, 1280);
            cairo_close_path(rc);
        }
        cairo_set_source_rgba(rc, 1, 0.95, 1, 0.35);
        cairo_fill(rc);
    });
    // Out-of-focus bubbles drifting in the distance.
    SeededNoise noise(1200);
    PaintKit::blurred(canvas, 6, 1.0, [&](cairo_t* bc) {
        for (int i = 0; i < 46; ++i) {
            // The picture depends on the order of the draws: x, y, r, then colour and opacity,
            // five per bubble. Adding, dropping or swapping one changes the bubbles that follow
            // even though the seed stays the same.
            const double x = noise.range(0, 720), y = noise.range(0, 1280), r = noise.range(6, 34);
            // range(0, 6) stays below 6, so the cast cuts it to an index from 0 to 5; a draw of
            // 5.9 gives 5.
            const Rgb tint = Palette::bubble(static_cast<int>(noise.range(0, 6))).lighter(0.55);
            tint.set(bc, noise.range(0.08, 0.2));
            PaintKit::circle(bc, x, y, r);
            cairo_fill(bc);
            cairo_set_line_width(bc, 2);
            cairo_set_source_rgba(bc, 1, 1, 1, 0.12);
            PaintKit::circle(bc, x, y, r);
            cairo_stroke(bc);
        }
    });
    // Rolling hills behind the jars.
    auto hill = [&](double baseY, double amp, double phase, const Rgb& colour, double alpha) {
        cairo_move_to(cr, 0, 1280);
        // Walks the crest from left to right in 10 pixel steps; the path then closes along the
        // bottom edge. Two waves add up, the second with 0.4 of the amplitude, so the crest strays
        // at most 1.4 * amp from baseY: with 1010 and 24 it stays between 976.4 and 1043.6. The
        // divisors are floating point because x is an int.
        for (int x = 0; x <= 720; x += 10) {
            cairo_line_to(cr, x, baseY + amp * std::sin(x / 720.0 * 2 * kPi * 1.3 + phase) + amp * 0.4 * std::sin(x / 90.0 + phase));
        }
        cairo_line_to(cr, 720, 1280);
        cairo_close_path(cr);
        colour.set(cr, alpha);
        cairo_fill(cr);
    };
    // Far to near: each hill sits lower and is flatter, darker and more opaque than the one
    // before, whose foot it covers, so the calls must keep this order.
    hill(1010, 24, 0.5, Rgb::hex(0x7E62C0), 0.55);
    hill(1070, 18, 2.2, Rgb::hex(0x6A4FB0), 0.7);
    hill(1130, 14, 4.0, Rgb::hex(0x553E98), 0.85);
    sink.jpeg("other/bg_game.jpg", canvas, 88);
}

// The beam fills y 0 to 104 and the gold trim takes the last 14 pixels of it, from 90. The shadow
// rectangle reaches 110, so its blur shows below the beam. Trim, scallops, rivets and sheen are
// all placed from trimY and move together when beamBottom changes.
void ScreenArt::topBar(AssetSink& sink) {
    const int w = 720, h = 120;
    Canvas canvas(w, h);
    // Only the lower part shows below the screen's top edge; the upper part
    // fills in on taller screens.
    PaintKit::blurred(canvas, 8, 0.5, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.05, 0.02, 0.15);
        cairo_rectangle(cr, 0, 0, w, h - 10);
        cairo_fill(cr);
    });
    cairo_t* cr = canvas.cr();
    const double beamTop = 0, beamBottom = h - 16;
    cairo_rectangle(cr, 0, beamTop, w, beamBottom - beamTop);
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, beamTop, 0, beamBottom);
    Rgb::hex(0x1E1654).stop(beam, 0);
    Rgb::hex(0x3A2C8E).stop(beam, 0.7);
    Rgb::hex(0x54409E).stop(beam, 1);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    // Gold trim with scallops along the bottom.
    const double trimY = beamBottom - 14;
    cairo_rectangle(cr, 0, trimY, w, 14);
    metalGradient(cr, trimY, trimY + 14, Palette::gold());
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    Rgb::hex(0x7A4A00).set(cr);
    cairo_move_to(cr, 0, trimY);
    cairo_line_to(cr, w, trimY);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // Centres lie 60 apart and the radius is 30, so the twelve scallops from 30 to 690 touch
        // each other and fill the 720 pixels exactly.
        const double cx = 30 + i * 60;
        cairo_new_sub_path(cr);
        // With y down, the angles from 0 to pi pass through the lower half, so the half circle
        // hangs from the trim. Closing the path adds its flat top edge, which the gold stroke
        // follows too.
        cairo_arc(cr, cx, trimY + 14, 30, 0, kPi);
        cairo_close_path(cr);
        cairo_pattern_t* scallop = cairo_pattern_create_linear(0, trimY + 14, 0, trimY + 30);
        Rgb::hex(0x3A2C8E).stop(scallop, 0);
        Rgb::hex(0x2A1F70).stop(scallop, 1);
        cairo_set_source(cr, scallop);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(scallop);
        cairo_set_line_width(cr, 3);
        Palette::gold().set(cr);
        cairo_stroke(cr);
    }
    // Rivets on the trim and a faint sheen on the beam.
    for (int i = 0; i < 24; ++i) {
        // Rivets stand 30 apart from 15 to 705, two to a scallop, on the middle line of the trim.
        const double x = 15 + i * 30;
        PaintKit::glossyBall(cr, x, trimY + 7, 3.2, Palette::gold().lighter(0.2), {0.8, 1.0, 1.0, false});
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_rectangle(cr, 0, trimY - 22, w, 8);
    cairo_fill(cr);
    sink.picture("other/heand.png", canvas);
}

void ScreenArt::launcher(AssetSink& sink) {
    // The launcher's centre is the picture's centre; the shooter rests 50 px
    // above it (5 to the right) and the next bubble 37 px below, a quarter
    // width to the right, as the launcher slots are laid out.
    const int w = 160, h = 160;
    Canvas canvas(w, h);
    const double cx = w / 2.0, cy = h / 2.0;
    // The centre is (80, 80), which puts the shooter at (85, 30).
    const double shooterX = cx + 5, shooterY = cy - 50;
    // Comes to (127, 117), with 7 pixels on top of the quarter width. The socket's radius of 27
    // plus half its 4 pixel stroke then ends at x 156, inside the 160 pixel canvas.
    const double nextX = cx + w / 4.0 + 7, nextY = cy + 37;
    PaintKit::blurred(canvas, 6, 0.45, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.05, 0.02, 0.15);
        PaintKit::ellipse(cr, cx, cy + 50, 70, 22);
        cairo_fill(cr);
    });
    cairo_t* cr = canvas.cr();
    const Rgb body = Rgb::hex(0x6656E0);
    // Base: a rounded dome.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 70, cy + 52);
    cairo_curve_to(cr, cx - 72, cy + 5, cx - 40, cy - 14, cx, cy - 14);
    cairo_curve_to(cr, cx + 40, cy - 14, cx + 72, cy + 5, cx + 70, cy + 52);
    // The bottom bulges: its control points lie at cy + 70 but the curve itself only gets to cy +
    // 65.5, so the gradient from cy - 14 to cy + 66 spans the whole dome.
    cairo_curve_to(cr, cx + 50, cy + 70, cx - 50, cy + 70, cx - 70, cy + 52);
    cairo_close_path(cr);
    metalGradient(cr, cy - 14, cy + 66, body);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    Palette::outline().set(cr);
    cairo_stroke(cr);
    // Gold rim along the top of the dome, and its sheen.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 64, cy + 26);
    cairo_curve_to(cr, cx - 64, cy + 2, cx - 36, cy - 10, cx, cy - 10);
    cairo_curve_to(cr, cx + 36, cy - 10, cx + 64, cy + 2, cx + 64, cy + 26);
    cairo_set_line_width(cr, 3);
    Palette::gold().set(cr, 0.9);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    PaintKit::ellipse(cr, cx - 30, cy + 8, 22, 9, -20);
    cairo_fill(cr);
    // Gold band round the dome.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 66, cy + 30);
    cairo_curve_to(cr, cx - 30, cy + 44, cx + 30, cy + 44, cx + 66, cy + 30);
    cairo_set_line_width(cr, 6);
    Palette::gold().set(cr);
    // One path, two strokes: the wide gold band, then a thin bright line along its middle. Without
    // preserving the path here the second stroke would have nothing to draw.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    Palette::gold().lighter(0.6).set(cr);
    cairo_stroke(cr);
    // Neck up to the shooter's cup.
    cairo_new_path(cr);
    cairo_move_to(cr, shooterX - 16, shooterY + 24);
    cairo_line_to(cr, shooterX + 16, shooterY + 24);
    // The neck runs down to y 74 while the dome begins at 66, so it has to be painted after the
    // dome to cover that overlap, and before the cup, whose ring round y 56 covers the neck's
    // upper edge at 54.
    cairo_line_to(cr, shooterX + 22, cy - 6);
    cairo_line_to(cr, shooterX - 22, cy - 6);
    cairo_close_path(cr);
    // This gradient runs across instead of down, with its light at 40 percent of the width, so the
    // neck looks round.
    cairo_pattern_t* neck = cairo_pattern_create_linear(shooterX - 22, 0, shooterX + 22, 0);
    body.darker(0.3).stop(neck, 0);
    body.lighter(0.35).stop(neck, 0.4);
    body.darker(0.4).stop(neck, 1);
    cairo_set_source(cr, neck);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(neck);
    cairo_set_line_width(cr, 2);
    Palette::outline().set(cr);
    cairo_stroke(cr);
    // The cup: a gold ring seen from the front, just under the shooter.
    auto ring = [&](double x, double y, double rx, double ry) {
        PaintKit::ellipse(cr, x, y, rx, ry);
        Rgb::hex(0x1A1240).set(cr, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 5);
        Palette::gold().set(cr);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        Rgb::hex(0x7A4A00).set(cr);
        cairo_stroke(cr);
        // The highlight is one pixel smaller and 1.5 higher than the ring, so it lies 0.5 pixels
        // above the ring's middle line at the top and 2.5 above it at the bottom.
        PaintKit::ellipse(cr, x, y - 1.5, rx - 1, ry - 1);
        cairo_set_line_width(cr, 1.2);
        Palette::gold().lighter(0.7).set(cr, 0.8);
        cairo_stroke(cr);
    };
    ring(shooterX, shooterY + 26, 32, 9);
    // Socket for the next bubble and a small one on the left for the spare.
    PaintKit::circle(cr, nextX, nextY, 27);
    // The dark inner circle sits 4 pixels right and 5 down from the middle, which makes the
    // shading uneven and the socket look hollow.
    cairo_pattern_t* socket = cairo_pattern_create_radial(nextX + 4, nextY + 5, 2, nextX, nextY, 27);
    Rgb::hex(0x120C30).stop(socket, 0);
    Rgb::hex(0x2A2070).stop(socket, 1);
    cairo_set_source(cr, socket);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(socket);
    cairo_set_line_width(cr, 4);
    Palette::gold().set(cr);
    cairo_stroke(cr);
    const double spareX = cx - w / 4.0 - 2, spareY = cy + 38;
    PaintKit::glossyBall(cr, spareX, spareY, 13, Palette::gold(), {0.9, 1.0, 2.0, true});
    PaintKit::star(cr, spareX, spareY + 1, 5, 7, 3);
    Rgb::hex(0xB06A00).set(cr);
    cairo_fill(cr);
    sink.picture("other/transmit1.png", canvas);
}

void ScreenArt::aimDots(AssetSink& sink) {
    // One dot per bubble kind that can be dealt, in its colour; red for the skill shots' guide.
    std::vector<std::pair<std::string, Rgb>> dots = {{"tx_hong", Rgb::hex(0xFF3344)}};
    // Each colour yields two files with the same dot: one by the colour's name and one by its
    // number, which counts from 1, so colour 0 is gem_1.
    for (int i = 0; i < Palette::kColourCount; ++i) {
        dots.emplace_back(std::string("bubble_") + Palette::colourName(i), Palette::bubble(i));
        dots.emplace_back("gem_" + std::to_string(i + 1), Palette::bubble(i));
    }
    dots.emplace_back("bubble_air", Rgb::hex(0xA8E8FF));
    dots.emplace_back("bubble_lightning", Rgb::hex(0xFFD83A));
    dots.emplace_back("bubble_rock", Rgb::hex(0x9A9CA6));
    dots.emplace_back("heidong", Rgb::hex(0x8E4CF0));
    dots.emplace_back("tx_cat", Rgb::hex(0xFF9F2E));
    dots.emplace_back("tx_fireball", Rgb::hex(0xFF6A13));
    dots.emplace_back("tx_zhadan", Rgb::hex(0x5A5E78));
    dots.emplace_back("tx_caiqiu", Rgb::hex(0xFFFFFF));
    for (const auto& [name, colour] : dots) {
        Canvas dot(16, 16);
        // The halo has a radius of 7 and the ball 6, so a soft, lighter edge shows round the ball.
        // It has to be drawn first or it would lie over the ball.
        PaintKit::blurred(dot, 2, 0.6, [&](cairo_t* cr) {
            colour.lighter(0.4).set(cr);
            PaintKit::circle(cr, 8, 8, 7);
            cairo_fill(cr);
        });
        PaintKit::glossyBall(dot.cr(), 8, 8, 6, colour, {0.9, 1.0, 1.3, false});
        sink.picture("point/" + name + ".png", dot);
    }
}

void ScreenArt::generate(AssetSink& sink) {
    background(sink);
    topBar(sink);
    launcher(sink);
    aimDots(sink);
}

} // namespace assetgen
