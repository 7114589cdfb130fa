/*
 * Builds two animated effects for the dialogs: a flash of light behind a won star and a hand that
 * shows how to drag a shot. Each method first paints its part pictures and stores them, then
 * creates an armature whose bones refer to those same paths, and finally adds one movement with
 * keyframe tracks. The flash goes to the sink as an armature, while the finger is checked here and
 * written as JSON text to a path of its own.
 */
#include "tools/assetgen/DialogEffectArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
// These prefixes are used both when a picture is stored and when a bone refers to it, so the two
// paths agree.
const std::string kStarDir = "tx_effect/tx_win_star/";
const std::string kFingerDir = "UI/UI/Guid/tutorialFinger/";

// Needs a square canvas, since half the width serves as the centre on both axes. The last stop
// repeats the tint with alpha 0, so the glow fades out without changing hue.
void halo(Canvas& canvas, double r, double red, double green, double blue) {
    const double c = canvas.width() / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 2, c, c, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.4, red, green, blue, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, red, green, blue, 0);
    cairo_set_source(canvas.cr(), glow);
    PaintKit::circle(canvas.cr(), c, c, r);
    cairo_fill(canvas.cr());
    cairo_pattern_destroy(glow);
}

} // namespace

void DialogEffectArt::generate(AssetSink& sink) {
    winStar(sink);
    finger(sink);
}

void DialogEffectArt::winStar(AssetSink& sink) {
    Canvas light(220, 220);
    halo(light, 108, 1, 0.8, 0.3);
    sink.picture(kStarDir + "win_star_light.png", light);

    Canvas rays(300, 300);
    PaintKit::blurred(rays, 4, 1.0, [&](cairo_t* cr) {
        for (int i = 0; i < 12; ++i) {
            // Twelve thin triangles stand 30 degrees apart, alternately 146 and 110 px long. The
            // long ones end 4 px before the edge of the 300 px canvas, which leaves a little space
            // for the blur.
            const double a = i * kPi / 6, len = i % 2 ? 110 : 146, half = 0.06;
            cairo_move_to(cr, 150 + 16 * std::cos(a - half), 150 + 16 * std::sin(a - half));
            cairo_line_to(cr, 150 + len * std::cos(a), 150 + len * std::sin(a));
            cairo_line_to(cr, 150 + 16 * std::cos(a + half), 150 + 16 * std::sin(a + half));
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 0.95, 0.65, 0.85);
        cairo_fill(cr);
    });
    sink.picture(kStarDir + "win_star_rays.png", rays);

    Canvas sparks(260, 260);
    SeededNoise noise(2412);
    for (int i = 0; i < 14; ++i) {
        // Sparks are spaced about 25.7 degrees apart and shifted by up to 8 either way, so
        // neighbours can't swap places. Every third one, starting with the first, is a star and
        // the others are glints.
        const double a = (i * 360.0 / 14 + noise.range(-8, 8)) * kPi / 180, d = noise.range(70, 118);
        const double x = 130 + d * std::cos(a), y = 130 + d * std::sin(a);
        if (i % 3 == 0) HudArt::paintGoldStar(sparks.cr(), x, y, noise.range(7, 11));
        else PaintKit::glint(sparks.cr(), x, y, noise.range(8, 13), 0.95);
    }
    sink.picture(kStarDir + "win_star_sparks.png", sparks);

    Armature armature("tx_win_star");
    armature.addBone("light", {{kStarDir + "win_star_light.png"}}, 0);
    armature.addBone("rays", {{kStarDir + "win_star_rays.png"}}, 1);
    armature.addBone("sparks", {{kStarDir + "win_star_sparks.png"}}, 2);
    // A flash that opens, turns and fades; the dialog's own star stays lit.
    Movement& flash = armature.addMovement("tx_win_star_Light", 36, false);
    flash.tweenEasing = 2;
    // Track names must match the bones added above. All three tracks begin and end at alpha 0, so
    // nothing of the flash is visible before it starts or after frame 36. The rays peak at frame
    // 8, slightly after the light and sparks at 6.
    flash.track("light", {Keyframe::rest(0).scale(0.2).alpha(0), Keyframe(6).scale(1.3), Keyframe(36).scale(0.9).alpha(0)})
        .track("rays", {Keyframe::rest(0).scale(0.3).alpha(0), Keyframe(8).scale(1.0).alpha(230).turn(20),
                        Keyframe(36).scale(1.2).alpha(0).turn(60)})
        .track("sparks", {Keyframe::rest(0).scale(0.4).alpha(0), Keyframe(6).scale(0.9), Keyframe(36).scale(1.5).alpha(0).turn(30)});
    sink.armature(armature);
}

void DialogEffectArt::finger(AssetSink& sink) {
    // A pointing hand seen from the side: the fingertip is at the picture's top.
    Canvas hand(120, 170);
    cairo_t* cr = hand.cr();
    // Traced once for the shadow and once for the hand, so both keep the same outline. The finger
    // itself lies between x 48 and 70.
    const auto shape = [](cairo_t* c) {
        cairo_move_to(c, 48, 14);
        cairo_curve_to(c, 48, 2, 70, 2, 70, 14);
        cairo_line_to(c, 70, 70);
        cairo_curve_to(c, 82, 62, 96, 66, 96, 80);
        cairo_curve_to(c, 108, 74, 116, 84, 112, 98);
        cairo_curve_to(c, 112, 130, 100, 158, 70, 162);
        cairo_curve_to(c, 40, 164, 22, 146, 16, 120);
        cairo_line_to(c, 8, 96);
        cairo_curve_to(c, 4, 84, 20, 78, 28, 90);
        cairo_line_to(c, 48, 110);
        cairo_close_path(c);
    };
    PaintKit::blurred(hand, 5, 0.45, [&](cairo_t* s) {
        cairo_translate(s, 4, 6);
        shape(s);
        cairo_set_source_rgb(s, 0.05, 0.02, 0.1);
        cairo_fill(s);
    });
    shape(cr);
    Palette::outline().set(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* skin = cairo_pattern_create_linear(0, 0, 120, 0);
    cairo_pattern_add_color_stop_rgb(skin, 0, 1, 0.93, 0.85);
    cairo_pattern_add_color_stop_rgb(skin, 1, 0.95, 0.78, 0.66);
    cairo_set_source(cr, skin);
    cairo_fill(cr);
    cairo_pattern_destroy(skin);
    // The fingernail, kept inside the finger's width with 3 px to spare on either side.
    PaintKit::roundedRect(cr, 51, 10, 16, 18, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    sink.picture(kFingerDir + "finger_hand.png", hand);

    Canvas ring(120, 120);
    cairo_set_line_width(ring.cr(), 6);
    cairo_set_source_rgba(ring.cr(), 1, 1, 1, 0.9);
    PaintKit::circle(ring.cr(), 60, 60, 50);
    cairo_stroke(ring.cr());
    sink.picture(kFingerDir + "finger_ring.png", ring);

    Armature armature("tutorialFinger");
    armature.addBone("ring", {{kFingerDir + "finger_ring.png"}}, 0);
    // The hand's display is anchored at the fingertip.
    armature.addBone("hand", {{kFingerDir + "finger_hand.png", 0.49, 0.95}}, 1);
    // Presses the board, drags up towards the bubbles, lifts; again and again.
    Movement& add = armature.addMovement("add", 90, true);
    // The hand travels from frame 20 to 60 and is invisible from 84 on, so its jump back to the
    // start before the loop repeats isn't seen. The ring's equal keyframes at 0 and 62 hold it
    // hidden at the end point; without the second one it would fade in during the drag.
    add.track("hand", {Keyframe::rest(0).move(40, -200).alpha(0), Keyframe(12).move(40, -200).alpha(255).scale(1.1),
                       Keyframe(20).move(40, -200).scale(0.95), Keyframe(60).move(-30, 60).scale(0.95),
                       Keyframe(70).move(-30, 60).scale(1.1), Keyframe(84).move(-30, 60).alpha(0), Keyframe(90).move(40, -200).alpha(0)})
        .track("ring", {Keyframe::rest(0).move(-30, 60).scale(0.2).alpha(0), Keyframe(62).move(-30, 60).scale(0.2).alpha(0),
                        Keyframe(66).move(-30, 60).scale(0.4).alpha(255), Keyframe(84).move(-30, 60).scale(1.2).alpha(0)});
    // An empty string means the armature is sound. Otherwise the fault is reported and no JSON is
    // written, though the two pictures have already gone to the sink.
    const std::string fault = armature.fault();
    if (!fault.empty()) {
        sink.fail("tutorialFinger: " + fault);
        return;
    }
    sink.text(kFingerFile, Armature::fileJson({&armature}));
}

} // namespace assetgen
