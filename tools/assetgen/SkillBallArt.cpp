/*
 * Makes the three special balls: fireball, bomb and rainbow ball. Each builder paints a body, its
 * overlay pictures, a glow and a burst, and sends them to the sink. It then sets up an armature
 * whose BubbleRig refers to those pictures by path, adds the overlay, gives it idle and busy
 * tracks, and sends the armature too. Paths and overlay names are plain strings repeated between
 * these steps, so they must be changed together. The paint functions take centre, radius and a
 * look instead of fixed sizes, and draw on whatever canvas they are given.
 */
#include "tools/assetgen/SkillBallArt.h"
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/BubbleRig.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
constexpr int kSize = BubbleArt::kSize;
constexpr double kC = kSize / 2.0;
constexpr double kR = BubbleArt::kRadius - 1.5;

// Appends twelve flame tongues round a ball of radius r, leaning like a ball
// rolling through the air.
void flameTongues(cairo_t* cr, SeededNoise& noise, double cx, double cy, double r, double reach, double width) {
    // Turns an angle and a distance from the ball's centre into canvas coordinates. Canvas y grows
    // downwards, so growing angles go clockwise.
    auto at = [&](double radius, double angle, double& x, double& y) {
        x = cx + radius * std::cos(angle);
        y = cy + radius * std::sin(angle);
    };
    for (int i = 0; i < 12; ++i) {
        // Tongues are 30 degrees apart and shift by up to 8, so neighbours stay at least 14 apart.
        // Each tongue takes two numbers from the noise, angle then length; another draw in between
        // would change every later tongue.
        const double a = (i * 30 + noise.range(-8, 8)) * kPi / 180;
        const double len = reach * noise.range(0.75, 1.15);
        // The tip is 0.35 radians, about 20 degrees, ahead of the base, which gives the lean.
        const double tip = a + 0.35;
        double x0, y0, x1, y1, x2, y2, x3, y3;
        // The base starts 4 inside the ball's radius, so no gap opens between ball and flame. The
        // path is only appended here; the caller fills all twelve at once, so overlapping tongues
        // do not add up in opacity.
        at(r - 4, a - width, x0, y0);
        cairo_move_to(cr, x0, y0);
        at(r + len * 0.4, a - width * 0.5, x1, y1);
        at(r + len * 0.8, tip - 0.1, x2, y2);
        at(r + len, tip, x3, y3);
        cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
        at(r + len * 0.5, a + width, x1, y1);
        at(r - 2, a + width, x2, y2);
        at(r - 4, a + width, x3, y3);
        cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
        cairo_close_path(cr);
    }
}

// Adds the four movements of a skill ball, named after it. The idle tracks should end at
// idleFrames: the flickers end at the default 24, and the rainbow ball passes 96 for its slower
// turn. Round and Moving share the busy tracks.
void stockSkillMovements(BubbleRig& rig, const std::string& name, const BubbleRig::Tracks& idle, const BubbleRig::Tracks& busy,
                         int idleFrames = 24) {
    rig.idle(name + "_Static", idleFrames, 0.03, idle);
    rig.round(name + "_Round", busy);
    rig.moving(name + "_Moving", busy);
    rig.remove(name + "_Remove");
}

// Two displays swapped every few frames.
std::vector<Keyframe> flicker(int frames, int every) {
    // The result swaps displays and pulses in size. For flicker(24, 4), keys at 4, 12 and 20 show
    // display 1 at 1.05, and those at 8 and 16 show display 0 at 0.97. The value of every must be
    // at least 1, as it is both step and divisor.
    std::vector<Keyframe> keys = {Keyframe::rest(0)};
    for (int f = every; f < frames; f += every) keys.push_back(Keyframe(f).show((f / every) % 2).scale((f / every) % 2 ? 1.05 : 0.97));
    // The closing key returns to display 0 at normal size, so a repeat starts without a jump. The
    // loop stops short of it to avoid two keys on one frame.
    keys.push_back(Keyframe(frames).show(0).scale(1));
    return keys;
}

} // namespace

void SkillBallArt::paintFlameRing(const Canvas& canvas, double cx, double cy, double r, unsigned seed, const FireLook& look) {
    // Every layer draws the same tongues, each shorter and hotter.
    PaintKit::blurred(canvas, look.flameBlur, 0.9, [&](cairo_t* gc) {
        SeededNoise noise(seed);
        cairo_set_source_rgba(gc, 1, 0.35, 0.05, 1);
        flameTongues(gc, noise, cx, cy, r, look.outerReach, 0.3);
        cairo_fill(gc);
    });
    cairo_t* cr = canvas.cr();
    SeededNoise noise(seed);
    cairo_set_source_rgba(cr, 1, look.middleGreen, 0.1, 0.95);
    flameTongues(cr, noise, cx, cy, r, look.middleReach, 0.24);
    cairo_fill(cr);
    // Starts the noise again from the same seed. Carrying on with the used one would give other
    // angles and lengths, and the inner flames would no longer lie within the outer ones.
    noise = SeededNoise(seed);
    cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.9);
    flameTongues(cr, noise, cx, cy, r, look.innerReach, 0.14);
    cairo_fill(cr);
}

void SkillBallArt::paintFireCore(cairo_t* cr, double cx, double cy, double r, const FireLook& look) {
    // The bright spot is moved off centre by the look's light offset. Keep the small start circle
    // inside the ball, or the gradient turns into a cone and leaves part of the ball unpainted.
    cairo_pattern_t* core = cairo_pattern_create_radial(cx - look.lightDx, cy - look.lightDy, 2, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(core, 0, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgb(core, 0.3, 1, 0.9, 0.35);
    cairo_pattern_add_color_stop_rgb(core, 0.7, 1, 0.5, 0.08);
    cairo_pattern_add_color_stop_rgb(core, 1, 0.75, 0.15, 0.02);
    cairo_set_source(cr, core);
    PaintKit::circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    // Swirling hot streaks in the core.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, look.streakPen);
    cairo_set_source_rgba(cr, 1, 0.97, 0.7, 0.7);
    // Three quarter circles at growing radii, each turned 110 degrees from the last: 200 to 290,
    // 310 to 400 and 420 to 510.
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, look.streakRadius + i * look.streakStep, (i * 110 + 200) * kPi / 180, (i * 110 + 290) * kPi / 180);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, look.rimPen);
    cairo_set_source_rgba(cr, 0.55, 0.1, 0.02, 0.9);
    PaintKit::circle(cr, cx, cy, r - look.rimInset);
    cairo_stroke(cr);
    PaintKit::glassShine(cr, cx, cy, r, look.shine);
}

void SkillBallArt::fireball(AssetSink& sink) {
    const std::string name = "tx_fireball";
    const std::string dir = "tx_effect/" + name + "/";
    const Rgb flame = Rgb::hex(0xFF6A13);
    Canvas body(kSize, kSize);
    // The halo goes down first, slightly wider than the ball, so just its blurred edge shows round
    // the core.
    PaintKit::blurred(body, 8, 1.0, [&](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 0.45, 0.05, 0.9);
        PaintKit::circle(cr, kC, kC, kR + 2);
        cairo_fill(cr);
    });
    paintFireCore(body.cr(), kC, kC, kR, FireLook{});
    sink.picture(dir + name + ".png", body);
    for (int i = 0; i < 2; ++i) {
        // The flames need 8 more pixels on each side than the body. They are centred on their own
        // canvas, so an overlay offset of 0, 0 lines them up with the ball.
        Canvas flames(kSize + 16, kSize + 16);
        const double c = flames.width() / 2.0;
        // Different seeds, 700 and 701, give two different rings for the flicker to swap.
        paintFlameRing(flames, c, c, kR, 700 + i, FireLook{});
        sink.picture(dir + name + "_flames" + std::to_string(i + 1) + ".png", flames);
    }
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", flame, 710);
    BubbleArt::drawBurst(sink, dir + name + "_burst.png", flame, 711);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("flames", {{dir + name + "_flames1.png"}, {dir + name + "_flames2.png"}}, 0, 0, 0, true);
    // The key must be the overlay's name, and flicker's display numbers 0 and 1 follow the order
    // of the pictures in addOverlay.
    stockSkillMovements(rig, name, {{"flames", flicker(24, 4)}}, {{"flames", flicker(18, 3)}});
    sink.armature(armature);
}

void SkillBallArt::paintBombCap(cairo_t* cr, double x, double y, double angle, const CapLook& look) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The extra quarter turn points the cap's own upward direction away from the ball. The bomb's
    // cap at -55 degrees is turned by 35, so its top leans to the upper right.
    cairo_rotate(cr, angle + kPi / 2);
    const double half = look.width / 2;
    PaintKit::roundedRect(cr, -half, -look.top, look.width, look.height, look.corner);
    cairo_pattern_t* metal = cairo_pattern_create_linear(-half, 0, half, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.55, 0.55, 0.6);
    look.shine.stop(metal, 0.4);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.4, 0.4, 0.45);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    cairo_set_line_width(cr, look.pen);
    Palette::outline().set(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Strokes the path the caller has just built, first as a wide dark cord, then as a lighter core.
// The path is used up afterwards. The core pen must be the thinner one: 1.4 on 3.4 leaves 1 pixel
// of dark on each side.
void SkillBallArt::strokeFuse(cairo_t* cr, double cordPen, double corePen) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, cordPen);
    Rgb::hex(0x5B3A1E).set(cr);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, corePen);
    Rgb::hex(0xB88A55).set(cr);
    cairo_stroke(cr);
}

void SkillBallArt::bomb(AssetSink& sink) {
    const std::string name = "tx_zhadan";
    const std::string dir = "tx_effect/" + name + "/";
    Canvas body(kSize, kSize);
    PaintKit::dropShadow(body, kC, kC + 4, kR - 3, 0.4);
    cairo_t* cr = body.cr();
    // The ball is 3 smaller and 3 lower, so its bottom stays where a full-size ball would end and
    // 6 pixels are gained on top for cap and fuse.
    const double by = kC + 3;
    const double br = kR - 3;
    PaintKit::glossyBall(cr, kC, by, br, Rgb::hex(0x3A3D52), {0.8, 1.0, 2.4, true});
    // Metal cap and fuse, up to the right.
    const double capA = -55 * kPi / 180;
    // The cap is placed 2 inside the ball's edge so that it sits in the ball and not on a single
    // point of it.
    const double capX = kC + (br - 2) * std::cos(capA), capY = by + (br - 2) * std::sin(capA);
    paintBombCap(cr, capX, capY, capA, CapLook{});
    cairo_move_to(cr, capX + 3, capY - 4);
    cairo_curve_to(cr, capX + 6, capY - 10, capX + 12, capY - 8, capX + 12, capY - 14);
    strokeFuse(cr, 3.4, 1.4);
    sink.picture(dir + name + ".png", body);

    // The spark at the fuse tip, in two shapes that alternate.
    const double sx = capX + 12 - kC, sy = capY - 14 - kC;
    for (int i = 0; i < 2; ++i) {
        Canvas spark(40, 40);
        PaintKit::blurred(spark, 5, 1.0, [&](cairo_t* gc) {
            cairo_set_source_rgba(gc, 1, 0.6, 0.1, 1);
            PaintKit::circle(gc, 20, 20, 8);
            cairo_fill(gc);
        });
        cairo_t* sc = spark.cr();
        cairo_set_source_rgba(sc, 1, 0.85, 0.3, 1);
        // An eight-pointed star repeats every 45 degrees, so turning it by 22.5 puts the points of
        // one shape between those of the other. The change of size adds to the twinkle.
        PaintKit::star(sc, 20, 20, 8, i ? 13 : 10, 4, i ? -90 : -67.5);
        cairo_fill(sc);
        cairo_set_source_rgba(sc, 1, 1, 0.9, 1);
        PaintKit::circle(sc, 20, 20, 3.5);
        cairo_fill(sc);
        sink.picture(dir + name + "_spark" + std::to_string(i + 1) + ".png", spark);
    }
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", Rgb::hex(0xFF7A2A), 720);
    BubbleArt::drawBurst(sink, dir + name + "_burst.png", Rgb::hex(0xFF8A1F), 721);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    // The y offset changes sign because it was measured downwards on the canvas and the overlay
    // counts upwards.
    rig.addOverlay("spark", {{dir + name + "_spark1.png"}, {dir + name + "_spark2.png"}}, sx, -sy);
    stockSkillMovements(rig, name, {{"spark", flicker(24, 3)}}, {{"spark", flicker(18, 2)}});
    sink.armature(armature);
}

void SkillBallArt::paintRainbowBall(const Canvas& canvas, double cx, double cy, double r, const RainbowLook& look) {
    PaintKit::dropShadow(canvas, cx, cy + look.shadowDrop, r + 0.5, 0.34);
    // Six wedges in the bubble colours, softened into each other.
    Canvas wedges(canvas.width(), canvas.height());
    // The wedges are blurred on a canvas of their own and clipped afterwards, so the colours run
    // into each other while the ball's edge stays sharp. They reach past r by look.wedgeReach to
    // keep the blur's faded border outside the clip.
    PaintKit::blurred(wedges, look.wedgeBlur, 1.0, [&](cairo_t* wc) {
        for (int i = 0; i < Palette::kColourCount; ++i) {
            // Wedge 0 starts at the top and the rest follow clockwise. The fixed 60 degrees fills
            // the circle exactly with six colours, so a different colour count needs a new step.
            // The extra 0.02 radians in the arc overlaps the next wedge and hides the seam.
            const double a0 = (i * 60 - 90) * kPi / 180, a1 = a0 + kPi / 3;
            cairo_move_to(wc, cx, cy);
            cairo_arc(wc, cx, cy, r + look.wedgeReach, a0, a1 + 0.02);
            cairo_close_path(wc);
            Palette::bubble(i).set(wc);
            cairo_fill(wc);
        }
    });
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    PaintKit::circle(cr, cx, cy, r);
    cairo_clip(cr);
    // No offset is needed because the wedge canvas has the same size as the target.
    cairo_set_source_surface(cr, wedges.surface(), 0, 0);
    cairo_paint(cr);
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - look.lightDx, cy - look.lightDy, 2, cx, cy, r);
    // White fades out by half the radius, then darkness grows to the edge, which makes the flat
    // wedges look round.
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shade, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.85, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.1, 0.4);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    // Lifts the clip before the rim is drawn, so its stroke is not cut at the ball's edge.
    cairo_restore(cr);
    cairo_set_line_width(cr, look.rimWidth);
    Palette::outline().set(cr, 0.9);
    PaintKit::circle(cr, cx, cy, r - look.rimInset);
    cairo_stroke(cr);
    PaintKit::glassShine(cr, cx, cy, r, 1.0);
}

void SkillBallArt::paintSparkRing(cairo_t* cr, double cx, double cy, double radius, double startDegrees) {
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 + startDegrees) * kPi / 180;
        // Large and small sparks alternate, and i / 2 gives each pair one colour: sparks 0 and 1
        // take colour 0, sparks 10 and 11 colour 5.
        PaintKit::glossyBall(cr, cx + radius * std::cos(a), cy + radius * std::sin(a), i % 2 ? 3 : 4.5, Palette::bubble(i / 2),
                             {0.9, 1.0, 1.0, false});
    }
}

void SkillBallArt::colourBall(AssetSink& sink) {
    const std::string name = "tx_caiqiu";
    const std::string dir = "tx_effect/" + name + "/";
    Canvas body(kSize, kSize);
    paintRainbowBall(body, kC, kC, kR, RainbowLook{});
    sink.picture(dir + name + ".png", body);

    // A ring of coloured sparks that turns around the ball.
    Canvas ring(104, 104);
    cairo_t* rc = ring.cr();
    // The ring fits its canvas: 44 plus the largest spark's 4.5 is 48.5, within the 52 from centre
    // to edge.
    paintSparkRing(rc, 52, 52, 44, 0);
    PaintKit::glint(rc, 52 + 44, 52, 8, 0.9);
    PaintKit::glint(rc, 52 - 44, 52, 8, 0.9);
    sink.picture(dir + name + "_ring.png", ring);
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", Rgb::hex(0xFFFFFF), 730);
    BubbleArt::drawBurst(sink, dir + name + "_burst.png", Rgb::hex(0xFF5AC8), 731);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("ring", {{dir + name + "_ring.png"}});
    // Idle makes a full turn in 96 frames, 3.75 degrees each, so it ends where it began. Busy
    // makes half a turn in 18 frames, 10 degrees each. The final 96 has to match the last idle
    // key.
    stockSkillMovements(rig, name, {{"ring", {Keyframe::rest(0), Keyframe(96).turn(360)}}},
                        {{"ring", {Keyframe::rest(0), Keyframe(18).turn(180)}}}, 96);
    sink.armature(armature);
}

void SkillBallArt::generate(AssetSink& sink) {
    fireball(sink);
    bomb(sink);
    colourBall(sink);
}

} // namespace assetgen
