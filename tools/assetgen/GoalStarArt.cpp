/*
 * Paints the parts of the goal star and animates them as one armature of six stacked bones.
 * pictures writes the files first; generate then names the same files as bone displays, so the two
 * must agree on each name. The three movements follow one another: the star pops in, flies in a
 * loop, and lands. Each movement gives a track to every bone, even to those it hides, so nothing
 * carries over from the one before.
 */
#include "tools/assetgen/GoalStarArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
// The armature writes Goal with a capital, the movements below do not, so their names cannot be
// built from this one.
const std::string kName = "tx_GoalStar";
const std::string kDir = "tx_effect/tx_GoalStar/";

// One key with display index -1, which shows no picture, for bones that sit a movement out.
std::vector<Keyframe> hidden() { return {Keyframe::rest(0, -1)}; }

void pictures(AssetSink& sink) {
    Canvas star(60, 60);
    HudArt::paintGoldStar(star.cr(), 30, 30, 25);
    sink.picture(kDir + "goalstar_star.png", star);

    Canvas glow(128, 128);
    // The halo ends 50 px from the middle, which leaves 14 px to the edge for the blur to fade in.
    PaintKit::blurred(glow, 10, 1.0, [&](cairo_t* cr) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(64, 64, 4, 64, 64, 50);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.97, 0.75, 1);
        cairo_pattern_add_color_stop_rgba(halo, 0.5, 1, 0.8, 0.3, 0.6);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.6, 0.1, 0);
        cairo_set_source(cr, halo);
        PaintKit::circle(cr, 64, 64, 50);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    });
    sink.picture(kDir + "goalstar_glow.png", glow);

    // Eight rays: a turn of 45 degrees brings them back where they were.
    Canvas rays(176, 176);
    PaintKit::blurred(rays, 4, 1.0, [&](cairo_t* cr) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            // Long and short rays alternate, 84 and 62 px, so the figure matches itself after
            // every 90 degrees. The flight loop turns the rays by just that much.
            const double len = i % 2 ? 62 : 84, half = i % 2 ? 0.07 : 0.1;
            // The two base points lie 12 px out and twice `half` to each side, which makes a long
            // ray about 4.8 px wide at its foot.
            cairo_move_to(cr, 88 + 12 * std::cos(a - half * 2), 88 + 12 * std::sin(a - half * 2));
            cairo_line_to(cr, 88 + len * std::cos(a), 88 + len * std::sin(a));
            cairo_line_to(cr, 88 + 12 * std::cos(a + half * 2), 88 + 12 * std::sin(a + half * 2));
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 0.93, 0.6, 0.8);
        cairo_fill(cr);
    });
    sink.picture(kDir + "goalstar_rays.png", rays);

    Canvas ring(132, 132);
    PaintKit::blurred(ring, 3, 1.0, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 7);
        cairo_set_source_rgba(cr, 1, 0.85, 0.35, 1);
        PaintKit::circle(cr, 66, 66, 52);
        cairo_stroke(cr);
    });
    // A thin bright line on the same radius gives the blurred ring a sharp core.
    cairo_set_line_width(ring.cr(), 2.5);
    cairo_set_source_rgba(ring.cr(), 1, 1, 0.9, 0.95);
    PaintKit::circle(ring.cr(), 66, 66, 52);
    cairo_stroke(ring.cr());
    sink.picture(kDir + "goalstar_ring.png", ring);

    Canvas sparkles(160, 160);
    SeededNoise noise(1800);
    for (int i = 0; i < 10; ++i) {
        const double a = (i * 36 + noise.range(-10, 10)) * kPi / 180;
        const double d = noise.range(48, 70);
        const double x = 80 + d * std::cos(a), y = 80 + d * std::sin(a);
        // Steps 0, 3, 6 and 9 become small gold stars and the other six glints. Both branches draw
        // one size from the noise, so the choice does not shift the places of later sparkles.
        if (i % 3 == 0) HudArt::paintGoldStar(sparkles.cr(), x, y, noise.range(6, 8));
        else PaintKit::glint(sparkles.cr(), x, y, noise.range(6, 10), 0.95);
    }
    sink.picture(kDir + "goalstar_sparkles.png", sparkles);

    Canvas shine(36, 36);
    PaintKit::glint(shine.cr(), 18, 18, 16, 1.0);
    sink.picture(kDir + "goalstar_shine.png", shine);
}

} // namespace

void GoalStarArt::generate(AssetSink& sink) {
    pictures(sink);
    Armature armature(kName);
    // The last argument stacks the bones from the rays at the back to the shine in front. Bones
    // with displayIndex -1 stay hidden until a movement shows them, so at rest only the star is
    // seen.
    armature.addBone("rays", {{kDir + "goalstar_rays.png"}}, 0).displayIndex = -1;
    armature.addBone("glow", {{kDir + "goalstar_glow.png"}}, 1).displayIndex = -1;
    armature.addBone("ring", {{kDir + "goalstar_ring.png"}}, 2).displayIndex = -1;
    armature.addBone("star", {{kDir + "goalstar_star.png"}}, 3);
    armature.addBone("sparkles", {{kDir + "goalstar_sparkles.png"}}, 4).displayIndex = -1;
    Bone& shine = armature.addBone("shine", {{kDir + "goalstar_shine.png"}}, 5);
    shine.displayIndex = -1;
    shine.x = -8;
    shine.y = 8;

    // Pops in with a half turn and an overshoot; leaves for its slot as the glow settles.
    Movement& add = armature.addMovement("tx_goalStar_add", 24, false);
    add.tweenEasing = 2;
    // The start at -144 degrees is two of the star's 72 degree steps, so it unwinds from a pose
    // that looks upright. It stands still at full size from frame 18, two frames before the event
    // tells the game to let it fly.
    add.track("star", {Keyframe::rest(0).scale(0).turn(-144), Keyframe(9).scale(1.3).turn(10), Keyframe(14).scale(0.92).turn(-4),
                       Keyframe(18).scale(1).turn(0)})
        .track("glow", {Keyframe::rest(0).scale(0.2).alpha(0), Keyframe(6).scale(1.3).alpha(255), Keyframe(24).scale(0.9).alpha(170)})
        .track("rays", {Keyframe::rest(0).scale(0.3).alpha(0), Keyframe(8).scale(1.1).alpha(220).turn(30), Keyframe(24).scale(0.8).alpha(0).turn(70)})
        .track("ring", hidden())
        .track("sparkles", {Keyframe::rest(0).scale(0.4).alpha(0), Keyframe(6).scale(0.9).alpha(255), Keyframe(20).scale(1.4).alpha(0)})
        .track("shine", {Keyframe::rest(0).scale(0), Keyframe(11).scale(0), Keyframe(15).scale(1.2).turn(45), Keyframe(20).scale(0).turn(90)})
        .event(20, "star", "to_fly");

    // In flight: a steady spin in a pulsing glow, the rays turning the other way.
    Movement& fly = armature.addMovement("tx_goalStar_fly", 24, true);
    // The last frame has to look like the first for the loop to run smoothly: the star ends on a
    // full turn, the glow returns to scale 1 and alpha 200, and a quarter turn maps the rays onto
    // themselves.
    fly.track("star", {Keyframe::rest(0), Keyframe(12).scale(1.08).turn(180), Keyframe(24).scale(1).turn(360)})
        .track("glow", {Keyframe::rest(0).alpha(200), Keyframe(12).scale(1.15).alpha(255), Keyframe(24).scale(1).alpha(200)})
        .track("rays", {Keyframe::rest(0).scale(0.7).alpha(120), Keyframe(24).turn(-90)})
        .track("ring", hidden())
        .track("sparkles", hidden())
        .track("shine", hidden());

    // Lands: a squash, a ring and sparkles burst out; it stays lit in a soft glow.
    Movement& get = armature.addMovement("tx_goalStar_get", 30, false);
    get.tweenEasing = 2;
    // This movement does not loop, so its last keys are what remains. Rays, ring and sparkles end
    // at alpha 0 and the shine at scale 0, which leaves only the star at scale 1 and the glow at
    // alpha 110.
    get.track("star", {Keyframe::rest(0).scale(1.5), Keyframe(4).scale(0.85), Keyframe(8).scale(1.12), Keyframe(12).scale(0.97),
                       Keyframe(16).scale(1)})
        .track("glow", {Keyframe::rest(0).scale(1.6), Keyframe(12).scale(0.8).alpha(130), Keyframe(30).scale(0.75).alpha(110)})
        .track("rays", {Keyframe::rest(0).scale(0.6), Keyframe(18).scale(1.3).alpha(0).turn(30)})
        .track("ring", {Keyframe::rest(0).scale(0.3), Keyframe(14).scale(1.6).alpha(0)})
        .track("sparkles", {Keyframe::rest(0).scale(0.5), Keyframe(16).scale(1.5).alpha(0).turn(40)})
        .track("shine", {Keyframe::rest(0).scale(0), Keyframe(16).scale(0), Keyframe(21).scale(1.1).turn(45), Keyframe(27).scale(0).turn(90)});
    sink.armature(armature);
}

} // namespace assetgen
