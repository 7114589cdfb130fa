/*
 * Paints the pictures of each fur ball with cairo and binds them to an armature with named
 * movements. furBall writes the body, the eyes, the glow and the burst through the sink and then
 * gives the same paths to a BubbleRig, so a file name has to change in both places. The eyes are
 * pictures of their own laid over the body, which lets a blink or a wince swap them without
 * touching the fur. Tufts and fluff take their scatter from SeededNoise, so the order of the noise
 * calls is part of the look.
 */
#include "tools/assetgen/FurBallArt.h"
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/BubbleRig.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
// The outermost tuft tip lies 26 * 0.95 + 10 = 34.7 px from the centre and its round cap adds
// about 1, which fits the 42 px from centre to edge. A larger body or tuftMax eats into that
// margin.
constexpr int kSize = 84;
constexpr double kC = kSize / 2.0;
constexpr double kBody = 26; // fur reaches some 8 px further: about 70 px across

// The fur ball as it sits on the board.
constexpr FurBallArt::FurLook kBoardLook = {
    .body = kBody,
    .shadowDrop = 3,
    .tuftsPerLayer = 70,
    .tuftMin = 6,
    .tuftMax = 10,
    .penMin = 1.6,
    .penMax = 2.6,
    .lightDx = 10,
    .lightDy = 12,
    .lightReach = 10,
    .cheekColour = {1, 0.45, 0.55},
    .cheekAlpha = 0.45,
    .cheek = {14, 8, 4.5, 3},
    .smilePen = 1.8,
    .smileDrop = 6,
    .smileRadius = 4,
    .eye = {9, -4, 6.5, 7.5},
    .eyePen = 1.6,
    .pupil = {1.2, 1, 3.6, 4.4},
    .catchLight = {-1.3, -0.8, 1.5, 1.5},
};

// Both eye pictures use the size and the centre of the body picture, so they line up with the fur
// when laid centre on centre.
void paintEyes(const Canvas& canvas, bool open) {
    cairo_t* cr = canvas.cr();
    if (open) {
        FurBallArt::paintOpenEyes(cr, kC, kC, kBoardLook);
        return;
    }
    for (int side = -1; side <= 1; side += 2) {
        const double ex = kC + side * kBoardLook.eye.dx, ey = kC + kBoardLook.eye.dy;
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Palette::outline().set(cr);
        // cairo_arc draws a line from the current point if there is one; a new sub path rules that
        // out.
        cairo_new_sub_path(cr);
        // Cairo's y axis points down, so the sweep from 18 to 162 degrees passes through the
        // bottom and the closed lid hangs like a U.
        cairo_arc(cr, ex, ey - 1, 5, 0.1 * kPi, 0.9 * kPi);
        cairo_stroke(cr);
    }
}

// Scatters 14 tufts on a ring around the middle. The farthest hair ends 54 + 5 = 59 px out and its
// cap adds 1, just inside the 64 px half width.
void paintFluffBurst(AssetSink& sink, const std::string& path, const Rgb& colour, unsigned seed) {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    SeededNoise noise(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i) {
        // A step is about 25.7 degrees and the jitter at most 8 either way, so neighbours stay at
        // least 9.7 degrees apart and the ring never bunches up.
        const double a = (i * 360.0 / 14 + noise.range(-8, 8)) * kPi / 180;
        const double d = noise.range(38, 54);
        const double x = 64 + d * std::cos(a), y = 64 + d * std::sin(a);
        for (int k = 0; k < 5; ++k) {
            const double b = noise.range(0, 2 * kPi);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 5 * std::cos(b), y + 5 * std::sin(b));
        }
        // The five hairs form one path and are stroked once, so a tuft has a single shade.
        cairo_set_line_width(cr, 2);
        colour.lighter(noise.range(0, 0.4)).set(cr);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) {
        const double a = (i * 90 + 20) * kPi / 180;
        PaintKit::glint(cr, 64 + 30 * std::cos(a), 64 + 30 * std::sin(a), 8, 0.9);
    }
    sink.picture(path, canvas);
}

} // namespace

// The steps build on each other: shadow, dark core, tufts, light, and the face last, so that the
// light does not tint the cheeks and the smile.
void FurBallArt::paintFurBody(const Canvas& canvas, double cx, double cy, const Rgb& colour, unsigned seed, const FurLook& look) {
    PaintKit::dropShadow(canvas, cx, cy + look.shadowDrop, look.body + look.shadowDrop, 0.35);
    cairo_t* cr = canvas.cr();
    // A dark disc one pixel past the core closes the gaps between the tufts; without it the canvas
    // would show through the fur.
    colour.darker(0.45).set(cr);
    PaintKit::circle(cr, cx, cy, look.body + 1);
    cairo_fill(cr);
    SeededNoise noise(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Tufts from the inside out, each layer lighter, so the tips catch the light.
    const int layers = 5;
    for (int layer = 0; layer < layers; ++layer) {
        // Runs 0, 0.25, 0.5, 0.75, 1 from the inmost layer to the outermost. With a single layer
        // this would be zero divided by zero.
        const double t = static_cast<double>(layer) / (layers - 1);
        for (int i = 0; i < look.tuftsPerLayer; ++i) {
            // Each draw has a statement of its own, which fixes its place in the noise sequence.
            // Swapping two of them reshapes the tufts for the same seed.
            const double a = noise.range(0, 2 * kPi);
            // Roots move out from 0.15 to 0.95 of the core, 3.9 to 24.7 px for a core of 26, and
            // the noise pulls each one in by up to 15 percent.
            const double r0 = look.body * (0.15 + 0.8 * t) * noise.range(0.85, 1.0);
            const double len = noise.range(look.tuftMin, look.tuftMax);
            const double bend = noise.range(-0.25, 0.25);
            const double x0 = cx + r0 * std::cos(a), y0 = cy + r0 * std::sin(a);
            const double x1 = cx + (r0 + len) * std::cos(a + bend * 0.3), y1 = cy + (r0 + len) * std::sin(a + bend * 0.3);
            cairo_move_to(cr, x0, y0);
            // The second control point is the tip itself, so the first alone shapes the hair. It
            // turns by the full bend while the tip turns by 0.3 of it, and that difference makes
            // the bow.
            cairo_curve_to(cr, x0 + len * 0.5 * std::cos(a + bend), y0 + len * 0.5 * std::sin(a + bend), x1, y1, x1, y1);
            // The factor falls from 1.2 inside to 0.8 outside: pens of 1.6 to 2.6 become 1.92 to
            // 3.12 at the core and 1.28 to 2.08 at the rim.
            cairo_set_line_width(cr, noise.range(look.penMin, look.penMax) * (1.2 - 0.4 * t));
            colour.darker(0.35 * (1 - t)).lighter(0.25 * t * noise.unit()).set(cr);
            cairo_stroke(cr);
        }
    }
    // Light from the top left over the fur only.
    cairo_save(cr);
    // ATOP weighs the light by the alpha already on the canvas and leaves that alpha as it is, so
    // painting the whole surface cannot light empty pixels. The restore below brings the former
    // operator back for the face.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // The small circle has to lie inside the large one for the gradient to cover everything: on
    // the board it sits 15.6 px off centre, well within the radius of 36.
    cairo_pattern_t* light = cairo_pattern_create_radial(cx - look.lightDx, cy - look.lightDy, 2, cx, cy, look.body + look.lightReach);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(light, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 0.8, 0, 0, 0, 0.12);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0.1, 0.4);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
    // Cheeks and a small smile.
    look.cheekColour.set(cr, look.cheekAlpha);
    for (int side = -1; side <= 1; side += 2) {
        PaintKit::ellipse(cr, cx + side * look.cheek.dx, cy + look.cheek.dy, look.cheek.rx, look.cheek.ry);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, look.smilePen);
    Palette::outline().set(cr);
    cairo_new_sub_path(cr);
    // The sweep passes below its centre, so the mouth turns up at the ends.
    cairo_arc(cr, cx, cy + look.smileDrop, look.smileRadius, 0.15 * kPi, 0.85 * kPi);
    cairo_stroke(cr);
}

void FurBallArt::paintOpenEyes(cairo_t* cr, double cx, double cy, const FurLook& look) {
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * look.eye.dx, ey = cy + look.eye.dy;
        PaintKit::ellipse(cr, ex, ey, look.eye.rx, look.eye.ry);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Keeps the ellipse, so the outline follows the very edge of the white.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, look.eyePen);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        // The shift is mirrored, so both pupils stand a little outwards, 9 + 1.2 = 10.2 px from
        // the middle on the board.
        const double px = ex + side * look.pupil.dx;
        PaintKit::ellipse(cr, px, ey + look.pupil.dy, look.pupil.rx, look.pupil.ry);
        Palette::outline().set(cr);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        // Not mirrored: both lights sit on the same side of their pupils, as one lamp would put
        // them.
        PaintKit::circle(cr, px + look.catchLight.dx, ey + look.catchLight.dy, look.catchLight.rx);
        cairo_fill(cr);
    }
}

// Uses three seeds in a row: `seed` for the fur, the next for the glow, the one after for the
// burst.
void FurBallArt::furBall(AssetSink& sink, const std::string& name, const Rgb& colour, unsigned seed, bool withAdd02) {
    const std::string dir = "tx_effect/" + name + "/";
    Canvas body(kSize, kSize);
    paintFurBody(body, kC, kC, colour, seed, kBoardLook);
    sink.picture(dir + name + ".png", body);
    Canvas open(kSize, kSize), shut(kSize, kSize);
    paintEyes(open, true);
    paintEyes(shut, false);
    sink.picture(dir + name + "_eyes_open.png", open);
    sink.picture(dir + name + "_eyes_shut.png", shut);
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", colour, seed + 1);
    paintFluffBurst(sink, dir + name + "_burst.png", colour, seed + 2);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    // The order sets the display index that the keyframes show: 0 is open, 1 is shut.
    rig.addOverlay("eyes", {{dir + name + "_eyes_open.png"}, {dir + name + "_eyes_shut.png"}});
    // The lids close at frame 30 and open at 34, once in each loop of 40 frames.
    const std::vector<Keyframe> blink = {Keyframe::rest(0), Keyframe(30).show(1), Keyframe(34).show(0)};
    // Starts on the shut picture and opens at frame 9.
    const std::vector<Keyframe> wince = {Keyframe::rest(0, 1), Keyframe(9).show(0)};
    // The idle loop answers to the armature's own name and, for the code that
    // returns to it by suffix, to "_Static" as well.
    rig.idle(name, 40, 0.05, {{"eyes", blink}});
    rig.idle(name + "_Static", 40, 0.05, {{"eyes", blink}});
    // The body ends at scale 1, the size it rests at, so the idle loop can take over without a
    // jump.
    rig.custom(name + "_Add", 12, false, {{"body", {Keyframe::rest(0).scale(0), Keyframe(6).scale(1.22, 1.1), Keyframe(9).scale(0.94, 1.04),
                                      Keyframe(12).scale(1)}},
                            {"glow", {Keyframe::rest(0).scale(0.6), Keyframe(12).scale(1.3).alpha(0)}}});
    rig.hit(name + "_Hit", {{"eyes", wince}});
    rig.remove(name + "_Remove");
    // The body's turn ends on 360, which looks the same as 0, so it stands upright again when the
    // movement is over.
    if (withAdd02) {
        // Straight to red: a spin and a bigger flash than the plain growth.
        rig.custom(name + "_Add02", 16, false, {{"body", {Keyframe::rest(0).scale(0.4), Keyframe(8).scale(1.3).turn(300), Keyframe(12).scale(0.92).turn(350),
                                            Keyframe(16).scale(1).turn(360)}},
                                  {"glow", {Keyframe::rest(0).scale(0.6), Keyframe(6).scale(1.2).turn(90), Keyframe(16).scale(1.6).alpha(0).turn(180)}},
                                  {"burst", {Keyframe::rest(0).scale(0.5).alpha(200), Keyframe(16).scale(1.6).alpha(0)}}});
    }
    sink.armature(armature);
}

// Seeds 10 apart keep the three that each ball uses from overlapping. Only the red ball gets the
// second growth movement.
void FurBallArt::generate(AssetSink& sink) {
    furBall(sink, "tx_maoqiu_lan", Rgb::hex(0x3FA6F2), 800, false);
    furBall(sink, "tx_maoqiu_huang", Rgb::hex(0xFFCB2E), 810, false);
    furBall(sink, "tx_maoqiu_hong", Rgb::hex(0xF8404F), 820, true);
}

} // namespace assetgen
