/*
 * Paints the pictures of the ordinary, air, lightning, rock, black hole and cat bubbles and builds
 * one armature for each. Each kind takes the same path: paint canvases, hand them to the sink, set
 * a BubbleRig over the body, glow and burst pictures, add overlays for parts that move on their
 * own, add the movements and pass the armature to the sink. The pictures must be written first,
 * because the sink refuses an armature that names a missing one. All jitter comes from noise with
 * fixed seeds.
 */
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/BubbleRig.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Shared by the painted face and the cat's glow, so a change of fur colour reaches both.
Rgb catFur() { return Rgb::hex(0xFF9F2E); }

// Dividing by 2.0 keeps the half pixel if the size is ever odd; an integer division would push the
// drawing off centre.
constexpr double kC = BubbleArt::kSize / 2.0;
constexpr double kR = BubbleArt::kRadius;
constexpr double kPi = PaintKit::kPi;

// Has to agree with the folder the sink gives an armature of the same name, "tx_effect/<name>/",
// so that pictures and armature file lie side by side.
std::string folder(const std::string& name) { return "tx_effect/" + name + "/"; }

// The full ordinary bubble: shadow, shaded body, outline, highlight.
void paintBubble(const Canvas& canvas, const Rgb& colour, const PaintKit::BallLook& look = {}) {
    // The shadow sits 2.5 below the centre while the ball is raised by 0.5 and is half a unit
    // smaller than the shadow, so the shadow shows along the lower edge.
    PaintKit::dropShadow(canvas, kC, kC + 2.5, kR - 1, 0.34);
    PaintKit::glossyBall(canvas.cr(), kC, kC - 0.5, kR - 1.5, colour, look);
}

// Only lays down the path; the caller fills or strokes it. The points are fractions of s around
// the centre, so s = 24 gives a bolt 0.72 * 24 * 2 = 34.56 high.
void lightningPath(cairo_t* cr, double cx, double cy, double s) {
    static const double points[][2] = {{0.14, -0.72}, {-0.34, 0.06}, {-0.05, 0.06}, {-0.2, 0.72},
                                       {0.34, -0.1}, {0.05, -0.1}, {0.28, -0.72}};
    // With no current point after this call, the first cairo_line_to acts as a move, so the bolt
    // is not tied to whatever was drawn before.
    cairo_new_sub_path(cr);
    for (const auto& p : points) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
    cairo_close_path(cr);
}

void paintBolt(cairo_t* cr, double cx, double cy, double s, double alpha) {
    lightningPath(cr, cx, cy, s);
    // The gradient runs over 0.7 of s each way and the bolt over 0.72; cairo extends the end
    // colours over the small rest at both tips.
    cairo_pattern_t* fill = cairo_pattern_create_linear(cx, cy - s * 0.7, cx, cy + s * 0.7);
    cairo_pattern_add_color_stop_rgba(fill, 0, 1, 1, 0.85, alpha);
    cairo_pattern_add_color_stop_rgba(fill, 0.5, 1, 0.88, 0.2, alpha);
    cairo_pattern_add_color_stop_rgba(fill, 1, 1, 0.62, 0.05, alpha);
    cairo_set_source(cr, fill);
    // Keeps the path for the brown outline stroked below; a plain fill would clear it and leave
    // nothing to stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.45, 0.22, 0.0, alpha * 0.9);
    cairo_stroke(cr);
}

// A spiral arm from the centre outwards, for the black hole and the air swirl.
void spiralArm(cairo_t* cr, double cx, double cy, double startDeg, double turns, double r0, double r1) {
    // Sixty straight pieces stand in for the curve. Angle and radius grow evenly with t: from 0
    // degrees with 0.8 turns and radii 5 to 21, the halfway point lies at 144 degrees and radius
    // 13. The arm is left as an open path, so the caller chooses width and colour and strokes it.
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double a = (startDeg + t * turns * 360) * kPi / 180;
        const double r = r0 + (r1 - r0) * t;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
}

// Anchored in the middle, so an overlay painted on a canvas of the bubble's size turns about the
// bubble's own centre.
BoneDisplay picture(const std::string& path) { return BoneDisplay{path, 0.5, 0.5}; }

// Two keys, at rest and fully turned on the last frame. A loop closes without a jump when the
// picture looks the same after that turn: 180 degrees will do for two equal arms, while a picture
// without such symmetry needs 360.
std::vector<Keyframe> spin(int frames, double degrees, int display = 0) {
    return {Keyframe::rest(0, display), Keyframe(frames).turn(degrees)};
}

// The stock set for a cell bubble: Static, Round, Moving, Remove, Add, Hit.
// A bubble that can be a level's goal also flies to the HUD and ends there
// with its Remove; the level takes the flying copy away on "end", the last
// frame, so the whole pop shows first.
void stockMovements(BubbleRig& rig, const std::string& name, const BubbleRig::Tracks& idleOverlays = {},
                    const BubbleRig::Tracks& busyOverlays = {}, bool withHit = true, bool goalItem = false) {
    // The idle takes its own overlay tracks; the other movements, save Remove, share the busy
    // ones. Tracks written for the idle have 48 frames to fit into, since a key past a movement's
    // end makes the armature inconsistent.
    rig.idle(name + "_Static", 48, 0.03, idleOverlays);
    rig.round(name + "_Round", busyOverlays);
    rig.moving(name + "_Moving", busyOverlays);
    Movement& remove = rig.remove(name + "_Remove");
    if (goalItem) remove.event(remove.frames, "body", "end");
    rig.add(name + "_Add", busyOverlays);
    // Left out for a bubble that adds its own "_Hit" afterwards, as the black hole does: the same
    // movement twice would get the armature refused.
    if (withHit) rig.hit(name + "_Hit", busyOverlays);
}

} // namespace

void BubbleArt::drawGlow(AssetSink& sink, const std::string& path, const Rgb& colour, unsigned seed) {
    Canvas canvas(112, 112);
    const double c = 56;
    // The ring's outer edge is at 42 + 3.5 = 45.5 of the 56 units from centre to border, which
    // leaves 10.5 for the blur to fade out before the canvas cuts it.
    PaintKit::blurred(canvas, 6, 1.0, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 7);
        colour.lighter(0.45).set(cr, 0.9);
        PaintKit::circle(cr, c, c, 42);
        cairo_stroke(cr);
    });
    cairo_t* cr = canvas.cr();
    cairo_set_line_width(cr, 2);
    colour.lighter(0.7).set(cr, 0.7);
    // Broken arcs, so that a spinning halo visibly spins.
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        // Each arc spans 70 degrees and leaves a gap of 50: 10 to 80, 130 to 200 and 250 to 320.
        cairo_arc(cr, c, c, 41, (i * 120 + 10) * kPi / 180, (i * 120 + 80) * kPi / 180);
        cairo_stroke(cr);
    }
    SeededNoise noise(seed);
    for (int i = 0; i < 3; ++i) {
        // The sparkles land in the gaps: the first falls between 85 and 105 degrees, past the arc
        // that ends at 80 and before the one that starts at 130.
        const double a = (i * 120 + 95 + noise.range(-10, 10)) * kPi / 180;
        PaintKit::glint(cr, c + 42 * std::cos(a), c + 42 * std::sin(a), 7 + noise.range(0, 3), 0.95);
    }
    sink.picture(path, canvas);
}

// The halo's counterpart for the moment a bubble pops: a soft ring with a crisp one over it,
// droplets outside the ring and sparkles inside. The canvas is larger than the glow's to make room
// for the droplets.
void BubbleArt::drawBurst(AssetSink& sink, const std::string& path, const Rgb& colour, unsigned seed) {
    Canvas canvas(128, 128);
    const double c = 64;
    PaintKit::blurred(canvas, 4, 0.9, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 6);
        colour.lighter(0.5).set(cr, 1);
        PaintKit::circle(cr, c, c, 40);
        cairo_stroke(cr);
    });
    cairo_t* cr = canvas.cr();
    cairo_set_line_width(cr, 2.5);
    colour.lighter(0.75).set(cr, 0.9);
    PaintKit::circle(cr, c, c, 40);
    cairo_stroke(cr);
    SeededNoise noise(seed);
    for (int i = 0; i < 10; ++i) {
        // Droplets are 36 degrees apart and stray by at most 8, so two neighbours keep at least 20
        // degrees between them. Even at distance 46 that is about 16 units, more than two of the
        // largest radii, so they do not run together.
        const double a = (i * 36 + noise.range(-8, 8)) * kPi / 180;
        // The farthest droplet reaches 56 + 5.5 = 61.5, still inside the 64 units to the border.
        // Each value is drawn in a statement of its own, because C++ leaves the order of function
        // arguments open and the sequence of draws must not depend on it.
        const double d = noise.range(46, 56);
        const double r = noise.range(3.0, 5.5);
        PaintKit::glossyBall(cr, c + d * std::cos(a), c + d * std::sin(a), r, colour, {0.8, 1.0, 1.0, false});
    }
    for (int i = 0; i < 4; ++i) {
        const double a = (i * 90 + 45 + noise.range(-15, 15)) * kPi / 180;
        PaintKit::glint(cr, c + 30 * std::cos(a), c + 30 * std::sin(a), 8, 0.9);
    }
    sink.picture(path, canvas);
}

void BubbleArt::ordinary(AssetSink& sink, int colourIndex) {
    const std::string name = std::string("bubble_") + Palette::colourName(colourIndex);
    const Rgb colour = Palette::bubble(colourIndex);
    const std::string dir = folder(name);
    Canvas body(kSize, kSize);
    paintBubble(body, colour);
    sink.picture(dir + name + ".png", body);
    // Seeds 100 and up for glows and 200 and up for bursts give each colour its own scatter. The
    // special bubbles' seeds start at 300.
    drawGlow(sink, dir + name + "_glow.png", colour, 100 + colourIndex);
    drawBurst(sink, dir + name + "_burst.png", colour, 200 + colourIndex);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    // Has no overlays, but can be a level's goal, so its Remove carries the "end" event on the
    // last frame.
    stockMovements(rig, name, {}, {}, true, true);
    sink.armature(armature);
}

void BubbleArt::air(AssetSink& sink) {
    const std::string name = "bubble_air";
    const std::string dir = folder(name);
    const Rgb colour = Rgb::hex(0xA8E8FF);
    Canvas body(kSize, kSize);
    // Painted by hand instead of through paintBubble because the shadow is less than half as
    // strong, 0.16 against 0.34, to suit a bubble that should look light.
    PaintKit::dropShadow(body, kC, kC + 2.5, kR - 1, 0.16);
    PaintKit::glossyBall(body.cr(), kC, kC - 0.5, kR - 1.5, colour, {1.0, 0.42, 2.0, true});
    sink.picture(dir + name + ".png", body);

    // Two curls of wind, symmetric under a half turn so a slow spin loops cleanly.
    Canvas swirl(kSize, kSize);
    cairo_t* cr = swirl.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each pass draws a long strong curl and, a quarter turn on, a short faint one. The second
    // pass repeats both 180 degrees further, which gives the half-turn symmetry the idle spin
    // relies on.
    for (int arm = 0; arm < 2; ++arm) {
        cairo_set_line_width(cr, 3.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        spiralArm(cr, kC, kC, arm * 180, 0.8, 5, 21);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        spiralArm(cr, kC, kC, arm * 180 + 90, 0.45, 12, 24);
        cairo_stroke(cr);
    }
    sink.picture(dir + name + "_swirl.png", swirl);
    drawGlow(sink, dir + name + "_glow.png", colour, 300);
    drawBurst(sink, dir + name + "_burst.png", colour, 301);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("swirl", {picture(dir + name + "_swirl.png")});
    // At rest the swirl makes its half turn in 48 frames, the length of the stock idle, and so
    // ends on a picture equal to the first. In the busy movements it goes four times as fast: 15
    // degrees a frame against 3.75.
    stockMovements(rig, name, {{"swirl", spin(48, 180)}}, {{"swirl", spin(10, 150)}});
    sink.armature(armature);
}

void BubbleArt::lightning(AssetSink& sink) {
    const std::string name = "bubble_lightning";
    const std::string dir = folder(name);
    const Rgb colour = Rgb::hex(0x4B3FE0);
    Canvas body(kSize, kSize);
    paintBubble(body, colour, {0.55, 1.0, 2.2, true});
    sink.picture(dir + name + ".png", body);

    Canvas bolt(kSize, kSize);
    // The blurred bolt is drawn at 26 and the sharp one over it at 24, so a yellow rim of light is
    // left showing around the outline.
    PaintKit::blurred(bolt, 5, 1.0, [&](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 0.9, 0.3, 1);
        lightningPath(cr, kC, kC, 26);
        cairo_fill(cr);
    });
    paintBolt(bolt.cr(), kC, kC, 24, 1.0);
    // The bolt is an overlay of its own and would hide the highlight painted on the body, so the
    // gloss is repeated on this picture to keep the bolt behind glass.
    PaintKit::glassShine(bolt.cr(), kC, kC - 0.5, kR - 1.5, 0.7);
    sink.picture(dir + name + "_bolt.png", bolt);
    drawGlow(sink, dir + name + "_glow.png", Rgb::hex(0xFFE45C), 302);
    drawBurst(sink, dir + name + "_burst.png", Rgb::hex(0xFFD83A), 303);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("bolt", {picture(dir + name + "_bolt.png")});
    // Steady for 30 frames, then two quick dips, to 110 at frame 32 with a slight swell and to 140
    // at frame 36, and full again at 39. The keys must stay in rising order and within the idle's
    // 48 frames.
    const std::vector<Keyframe> flicker = {Keyframe::rest(0), Keyframe(30).alpha(255), Keyframe(32).alpha(110).scale(1.06),
                                           Keyframe(34).alpha(255).scale(1), Keyframe(36).alpha(140), Keyframe(39).alpha(255)};
    stockMovements(rig, name, {{"bolt", flicker}});
    sink.armature(armature);
}

void BubbleArt::rock(AssetSink& sink) {
    const std::string name = "bubble_rock";
    const std::string dir = folder(name);
    const Rgb stone = Rgb::hex(0x8A8C96);
    Canvas body(kSize, kSize);
    PaintKit::dropShadow(body, kC, kC + 2.5, kR - 1, 0.4);
    cairo_t* cr = body.cr();
    // One noise sequence runs through the outline, the specks and the chips of the burst: 14
    // draws, then 70 times 5, then the chips. Adding or removing a draw anywhere changes the look
    // of everything after it.
    SeededNoise noise(404);
    // A lumpy outline, not a perfect ball.
    std::vector<std::pair<double, double>> outline;
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2 * kPi / 14;
        const double r = (kR - 2) * noise.range(0.92, 1.0);
        outline.emplace_back(kC + r * std::cos(a), kC - 0.5 + r * std::sin(a));
    }
    // Turns the 14 corners into a smooth closed line. The curve starts in the middle of the side
    // between corners 0 and 1 and runs from side middle to side middle, with the corner between
    // them as both control points. It therefore leaves and enters each middle along the side
    // itself, and no kink shows where two pieces meet.
    auto outlinePath = [&] {
        cairo_new_path(cr);
        for (size_t i = 0; i < outline.size(); ++i) {
            const auto& p = outline[i];
            const auto& q = outline[(i + 1) % outline.size()];
            const double mx = (p.first + q.first) / 2, my = (p.second + q.second) / 2;
            if (i == 0) cairo_move_to(cr, mx, my);
            else cairo_curve_to(cr, p.first, p.second, p.first, p.second, mx, my);
        }
        // The loop ends in the middle of the side from the last corner to corner 0, so one more
        // piece round corner 0 is needed to get back to the start.
        const auto& p = outline[0];
        const auto& q = outline[1];
        cairo_curve_to(cr, p.first, p.second, p.first, p.second, (p.first + q.first) / 2, (p.second + q.second) / 2);
        cairo_close_path(cr);
    };
    outlinePath();
    cairo_pattern_t* shade = cairo_pattern_create_radial(kC - 10, kC - 12, 3, kC, kC, kR);
    stone.lighter(0.45).stop(shade, 0);
    stone.stop(shade, 0.55);
    stone.darker(0.4).stop(shade, 1);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (int i = 0; i < 70; ++i) {
        const double x = noise.range(8, 72), y = noise.range(8, 72);
        const bool light = noise.unit() < 0.4;
        cairo_set_source_rgba(cr, light ? 1 : 0.1, light ? 1 : 0.1, light ? 1 : 0.15, noise.range(0.06, 0.18));
        PaintKit::circle(cr, x, y, noise.range(0.8, 3.2));
        cairo_fill(cr);
    }
    // Cracks.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Up to four points a crack, in canvas units and not relative to the centre, so they would
    // have to be moved if the bubble's size changed. The third crack has three points and is
    // filled up with zeros.
    const double cracks[][8] = {{24, 30, 33, 37, 30, 46, 38, 54}, {50, 20, 46, 30, 54, 36, 50, 44}, {56, 52, 48, 56, 44, 64, 0, 0}};
    for (const auto& c : cracks) {
        cairo_move_to(cr, c[0], c[1]);
        cairo_line_to(cr, c[2], c[3]);
        cairo_line_to(cr, c[4], c[5]);
        // A zero x marks an unused fourth point; without the test the third crack would run on to
        // the canvas corner.
        if (c[6] > 0) cairo_line_to(cr, c[6], c[7]);
        cairo_set_line_width(cr, 2.2);
        cairo_set_source_rgba(cr, 0.16, 0.16, 0.2, 0.75);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.9);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_translate(cr, 0.8, 0.8);
        cairo_stroke(cr);
        cairo_translate(cr, -0.8, -0.8);
    }
    cairo_restore(cr);
    // The path is laid again because the fills and strokes of the specks and cracks have used it
    // up. It is stroked after the restore has lifted the clip, which would otherwise cut away the
    // outer half of the line.
    outlinePath();
    cairo_set_line_width(cr, 2.4);
    cairo_set_source_rgba(cr, 0.15, 0.15, 0.2, 0.95);
    cairo_stroke(cr);
    PaintKit::glassShine(cr, kC, kC, kR - 3, 0.35);
    sink.picture(dir + name + ".png", body);

    // Chips of stone rather than a coloured ring when it breaks.
    Canvas burst(128, 128);
    cairo_t* bc = burst.cr();
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 + noise.range(-10, 10)) * kPi / 180;
        // Chips stay on the canvas: the farthest centre at 54 plus the largest size of 8 makes 62
        // of 64.
        const double d = noise.range(34, 54);
        const double s = noise.range(4, 8);
        const double x = 64 + d * std::cos(a), y = 64 + d * std::sin(a);
        cairo_new_path(bc);
        for (int k = 0; k < 5; ++k) {
            // Corners are 72 degrees apart and each strays by at most 0.3 radians, about 17
            // degrees, so they keep their order round the chip and its outline cannot cross
            // itself.
            const double b = a + k * 2 * kPi / 5 + noise.range(-0.3, 0.3);
            const double rr = s * noise.range(0.6, 1.0);
            cairo_line_to(bc, x + rr * std::cos(b), y + rr * std::sin(b));
        }
        cairo_close_path(bc);
        stone.mix({1, 1, 1}, noise.range(0, 0.3)).set(bc);
        cairo_fill_preserve(bc);
        cairo_set_line_width(bc, 1.2);
        cairo_set_source_rgba(bc, 0.15, 0.15, 0.2, 0.9);
        cairo_stroke(bc);
    }
    // A ring of dust, laid on after the chips so that it veils them instead of being hidden by
    // them.
    PaintKit::blurred(burst, 8, 0.5, [&](cairo_t* dc) {
        cairo_set_source_rgba(dc, 0.85, 0.82, 0.78, 1);
        cairo_set_line_width(dc, 10);
        PaintKit::circle(dc, 64, 64, 36);
        cairo_stroke(dc);
    });
    sink.picture(dir + name + "_burst.png", burst);

    Armature armature(name);
    // No glow is painted for stone, so its slot stays empty; naming a glow file here would get the
    // armature refused. The movements are added one by one because the stock set fixes the idle at
    // 48 frames and 0.03, and the rock breathes slower and less, at 60 and 0.012.
    BubbleRig rig(armature, {dir + name + ".png", "", dir + name + "_burst.png"});
    rig.idle(name + "_Static", 60, 0.012);
    rig.round(name + "_Round");
    rig.moving(name + "_Moving");
    rig.remove(name + "_Remove");
    rig.add(name + "_Add");
    rig.hit(name + "_Hit");
    sink.armature(armature);
}

void BubbleArt::blackHole(AssetSink& sink) {
    const std::string name = "heidong";
    const std::string dir = folder(name);
    const Rgb rim = Rgb::hex(0x6A2FC0);
    Canvas body(kSize, kSize);
    PaintKit::blurred(body, 6, 0.9, [&](cairo_t* cr) {
        Rgb::hex(0x9B5CFF).set(cr);
        PaintKit::circle(cr, kC, kC, kR - 1);
        cairo_fill(cr);
    });
    cairo_t* cr = body.cr();
    // Black at the centre and nearly black out to 0.45 of the way, then quickly up to the violet
    // rim, which makes the ball look hollow.
    cairo_pattern_t* hole = cairo_pattern_create_radial(kC, kC, 2, kC, kC, kR - 2);
    cairo_pattern_add_color_stop_rgba(hole, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(hole, 0.45, 0.03, 0.01, 0.08, 1);
    rim.darker(0.3).stop(hole, 0.85);
    rim.stop(hole, 1);
    cairo_set_source(cr, hole);
    PaintKit::circle(cr, kC, kC, kR - 2);
    cairo_fill(cr);
    cairo_pattern_destroy(hole);
    cairo_set_line_width(cr, 2.2);
    Palette::outline().set(cr);
    PaintKit::circle(cr, kC, kC, kR - 2);
    cairo_stroke(cr);
    sink.picture(dir + name + ".png", body);

    // The swirl carries one orbiting light per life left.
    for (int lives = 3; lives >= 1; --lives) {
        Canvas swirl(kSize, kSize);
        // The arms are drawn twice with the same angles and radii, first wide and blurred, then
        // thin and sharp. Change both together or the bright line leaves its haze.
        PaintKit::blurred(swirl, 3, 1.0, [&](cairo_t* sc) {
            cairo_set_line_cap(sc, CAIRO_LINE_CAP_ROUND);
            for (int arm = 0; arm < 3; ++arm) {
                cairo_set_line_width(sc, 4);
                cairo_set_source_rgba(sc, 0.75, 0.5, 1, 0.8);
                spiralArm(sc, kC, kC, arm * 120, 0.7, 4, 27);
                cairo_stroke(sc);
            }
        });
        cairo_t* sc = swirl.cr();
        cairo_set_line_cap(sc, CAIRO_LINE_CAP_ROUND);
        for (int arm = 0; arm < 3; ++arm) {
            cairo_set_line_width(sc, 1.6);
            cairo_set_source_rgba(sc, 0.95, 0.85, 1, 0.9);
            spiralArm(sc, kC, kC, arm * 120, 0.7, 4, 27);
            cairo_stroke(sc);
        }
        const Rgb light = lives == 3 ? Rgb::hex(0xE9D9FF) : lives == 2 ? Rgb::hex(0xFFB3F0) : Rgb::hex(0xFF5A6A);
        for (int i = 0; i < lives; ++i) {
            // Lights sit at -90, 30 and 150 degrees, the first at the top since y grows downwards.
            // With two lives the one at 150 is missing, with one life only the top one remains, so
            // the other lights keep their places when a life is lost.
            const double a = (i * 120 - 90) * kPi / 180;
            PaintKit::glossyBall(sc, kC + 22 * std::cos(a), kC + 22 * std::sin(a), 4, light, {0.9, 1.0, 1.0, false});
        }
        sink.picture(dir + name + "_swirl" + std::to_string(lives) + ".png", swirl);
    }
    Canvas shine(kSize, kSize);
    PaintKit::glassShine(shine.cr(), kC, kC, kR - 2, 0.6);
    sink.picture(dir + name + "_shine.png", shine);
    drawGlow(sink, dir + name + "_glow.png", Rgb::hex(0xB07CFF), 305);
    drawBurst(sink, dir + name + "_burst.png", Rgb::hex(0x9B5CFF), 306);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    // The display index is three minus the lives left: 0 shows three lights, 1 two and 2 one. The
    // movements below pick pictures by this index, so the order here must hold.
    rig.addOverlay("swirl", {picture(dir + name + "_swirl3.png"), picture(dir + name + "_swirl2.png"),
                             picture(dir + name + "_swirl1.png")});
    // A separate overlay without a track of its own here, so the gloss is not carried round by the
    // turning swirl.
    rig.addOverlay("shine", {picture(dir + name + "_shine.png")});
    // Spins against the clock, like water down a drain.
    auto swirlSpin = [](int frames, int display) { return spin(frames, -360, display); };
    // The stock Hit is switched off because "_Hit" is added below as the loss of the first life.
    stockMovements(rig, name, {{"swirl", swirlSpin(48, 0)}}, {{"swirl", spin(10, -150)}}, false);
    // Fewer lives, faster spin: the full turn takes 48 frames with three lights, 40 with two and
    // 32 with one, which is 7.5, 9 and 11.25 degrees a frame.
    rig.idle(name + "_Static01", 40, 0.04, {{"swirl", swirlSpin(40, 1)}});
    rig.idle(name + "_Static02", 32, 0.05, {{"swirl", swirlSpin(32, 2)}});
    // A life lost: the hole shudders and a light goes out.
    auto lifeLost = [&](const std::string& movementName, int before, int after) {
        // The picture with one light less is swapped in at frame 4, where the swirl has faded to
        // 90 of 255, so the change is hardly seen; it then comes back to full by frame 12 while
        // the glow swells and dies away.
        rig.hit(movementName, {{"swirl", {Keyframe::rest(0, before), Keyframe(4).alpha(90).turn(-60).show(after),
                                          Keyframe(12).alpha(255).turn(-160)}},
                               {"glow", {Keyframe::rest(0).scale(0.8), Keyframe(12).scale(1.4).alpha(0)}}});
    };
    lifeLost(name + "_Hit", 0, 1);
    lifeLost(name + "_Hit01", 1, 2);
    sink.armature(armature);
}

// Offsets are in fixed units from the head's centre, with no scale, so a caller wanting another
// size must scale the context. The eyes are left out: they come from paintCatEyes, which lets the
// bubble put them on a picture of their own and blink.
void BubbleArt::paintCatFace(cairo_t* cr, double hx, double hy) {
    const Rgb fur = catFur();
    // Ears, then head, muzzle, nose, mouth and whiskers.
    for (int side = -1; side <= 1; side += 2) {
        // Ears go first so that the head painted afterwards covers their lower edges.
        cairo_move_to(cr, hx + side * 18, hy - 6);
        cairo_line_to(cr, hx + side * 20, hy - 24);
        cairo_line_to(cr, hx + side * 6, hy - 15);
        cairo_close_path(cr);
        fur.set(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.8);
        fur.darker(0.55).set(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, hx + side * 16.5, hy - 9);
        cairo_line_to(cr, hx + side * 18, hy - 19.5);
        cairo_line_to(cr, hx + side * 9.5, hy - 14);
        cairo_close_path(cr);
        Rgb::hex(0xFFB8C8).set(cr);
        cairo_fill(cr);
    }
    PaintKit::ellipse(cr, hx, hy, 19, 16.5);
    // The light centre is shifted up and to the left, which gives the flat ellipse a round look.
    cairo_pattern_t* head = cairo_pattern_create_radial(hx - 6, hy - 7, 2, hx, hy, 20);
    fur.lighter(0.35).stop(head, 0);
    fur.stop(head, 0.6);
    fur.darker(0.2).stop(head, 1);
    cairo_set_source(cr, head);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(head);
    cairo_set_line_width(cr, 1.8);
    fur.darker(0.55).set(cr);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    fur.darker(0.3).set(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, hx + i * 4, hy - 15.5);
        cairo_line_to(cr, hx + i * 3.2, hy - 10);
        cairo_stroke(cr);
    }
    Rgb::hex(0xFFF4E6).set(cr);
    PaintKit::ellipse(cr, hx - 4.5, hy + 7, 6, 4.6);
    cairo_fill(cr);
    PaintKit::ellipse(cr, hx + 4.5, hy + 7, 6, 4.6);
    cairo_fill(cr);
    cairo_move_to(cr, hx - 2.6, hy + 3);
    cairo_line_to(cr, hx + 2.6, hy + 3);
    cairo_line_to(cr, hx, hy + 5.8);
    cairo_close_path(cr);
    Rgb::hex(0xF2668B).set(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    Rgb::hex(0x5A2A10).set(cr);
    // Two curves start from the lower tip of the nose, one to each side, and are stroked together.
    cairo_move_to(cr, hx, hy + 5.8);
    cairo_curve_to(cr, hx, hy + 8.5, hx - 3.5, hy + 9, hx - 4.5, hy + 7.5);
    cairo_move_to(cr, hx, hy + 5.8);
    cairo_curve_to(cr, hx, hy + 8.5, hx + 3.5, hy + 9, hx + 4.5, hy + 7.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.9);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.1, 0.8);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = -1; k <= 1; ++k) {
            // The three whiskers of a side start 1.5 apart and end 3.5 apart, so they fan out; at
            // 21 from the centre they reach past the head's half width of 19. All six are gathered
            // in one path and stroked once.
            cairo_move_to(cr, hx + side * 9, hy + 6 + k * 1.5);
            cairo_line_to(cr, hx + side * 21, hy + 5 + k * 3.5);
        }
    }
    cairo_stroke(cr);
}

void BubbleArt::paintCatEyes(cairo_t* oc, double hx, double hy) {
    for (int side = -1; side <= 1; side += 2) {
        PaintKit::ellipse(oc, hx + side * 7.5, hy - 3, 3.6, 4.6);
        Rgb::hex(0x2A1A12).set(oc);
        cairo_fill(oc);
        cairo_set_source_rgba(oc, 1, 1, 1, 0.95);
        // The glint is shifted left in both eyes, not mirrored, as one light would fall on them.
        PaintKit::circle(oc, hx + side * 7.5 - 1.2, hy - 4.6, 1.4);
        cairo_fill(oc);
    }
}

void BubbleArt::cat(AssetSink& sink) {
    const std::string name = "tx_cat";
    const std::string dir = folder(name);
    const Rgb glass = Rgb::hex(0x9FDcFF);
    const Rgb fur = catFur();
    Canvas body(kSize, kSize);
    paintBubble(body, glass, {0.0, 0.75, 2.2, true});
    cairo_t* cr = body.cr();
    // Three below the centre to make room for the ears: their tips end at kC - 21 and the chin at
    // kC + 19.5, so the whole face sits about in the middle.
    const double hx = kC, hy = kC + 3;
    paintCatFace(cr, hx, hy);
    sink.picture(dir + name + ".png", body);

    // Open and shut eyes are two pictures of the same size, so switching the display swaps them in
    // place without moving the face.
    Canvas open(kSize, kSize), shut(kSize, kSize);
    paintCatEyes(open.cr(), hx, hy);
    for (int side = -1; side <= 1; side += 2) {
        cairo_t* sc = shut.cr();
        cairo_set_line_width(sc, 1.8);
        cairo_set_line_cap(sc, CAIRO_LINE_CAP_ROUND);
        Rgb::hex(0x2A1A12).set(sc);
        cairo_new_sub_path(sc);
        // Runs backwards from 162 to 18 degrees, through 90, which points down on the canvas, so
        // the shut lid hangs as a shallow bow.
        cairo_arc_negative(sc, hx + side * 7.5, hy - 4, 3.6, kPi * 0.9, kPi * 0.1);
        cairo_stroke(sc);
    }
    sink.picture(dir + name + "_eyes_open.png", open);
    sink.picture(dir + name + "_eyes_shut.png", shut);
    Canvas shine(kSize, kSize);
    // The body's own highlight lies beneath the painted face, so the gloss is given again as an
    // overlay, added after the eyes.
    PaintKit::glassShine(shine.cr(), kC, kC - 0.5, kR - 1.5, 0.85);
    sink.picture(dir + name + "_shine.png", shine);
    drawGlow(sink, dir + name + "_glow.png", fur, 307);
    drawBurst(sink, dir + name + "_burst.png", glass, 308);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("eyes", {picture(dir + name + "_eyes_open.png"), picture(dir + name + "_eyes_shut.png")});
    rig.addOverlay("shine", {picture(dir + name + "_shine.png")});
    // Display 1 is the shut pair: one blink of four frames, from 36 to 40, in each idle of 48.
    const std::vector<Keyframe> blink = {Keyframe::rest(0), Keyframe(36).show(1), Keyframe(40).show(0)};
    // The busy movements begin with the eyes shut and open them at frame 8.
    const std::vector<Keyframe> squint = {Keyframe::rest(0, 1), Keyframe(8).show(0)};
    stockMovements(rig, name, {{"eyes", blink}}, {{"eyes", squint}}, true, true);
    sink.armature(armature);
}

void BubbleArt::generate(AssetSink& sink) {
    // Each kind writes its own pictures before its own armature and uses nothing from the others,
    // so their order here shows only in the sink's list of pictures.
    for (int i = 0; i < Palette::kColourCount; ++i) ordinary(sink, i);
    air(sink);
    lightning(sink);
    rock(sink);
    blackHole(sink);
    cat(sink);
}

} // namespace assetgen
