/*
 * Paints the pictures of two board objects with cairo and builds the armature that animates each.
 * Both painters take the same path: fill a Canvas, hand it to the sink, then describe the
 * movements through a BubbleRig and hand over the armature last. That order is needed because the
 * sink refuses an armature naming a picture this run has not written. Picture paths are built from
 * the same dir and name when saving and when rigging, so a renamed suffix has to change in both
 * places.
 */
#include "tools/assetgen/BoardObjectArt.h"
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/BubbleRig.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;

// Offset from the cloud's centre and radius, in pixels with y growing downwards.
struct Puff {
    double x, y, r;
};

// The cloud is a union of round puffs, flatter at the bottom.
const Puff kPuffs[] = {{-17, 6, 15}, {17, 6, 15}, {-8, -9, 17}, {10, -7, 16}, {0, 9, 17}, {-25, 12, 10}, {25, 12, 10}};

// Adds the puffs to the current path and leaves filling to the caller, so one silhouette serves
// the shadow, the outline and the body.
void puffPath(cairo_t* cr, double cx, double cy, double grow) {
    for (const Puff& p : kPuffs) PaintKit::circle(cr, cx + p.x, cy + p.y, p.r + grow);
}

} // namespace

void BoardObjectArt::cloud(AssetSink& sink) {
    const std::string name = "tx_yunduo";
    const std::string dir = "tx_effect/" + name + "/";
    Canvas body(88, 80);
    const double cx = 44, cy = 38;
    PaintKit::blurred(body, 4, 0.3, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.1, 0.15, 0.3);
        puffPath(cr, cx, cy + 3, 0);
        cairo_fill(cr);
    });
    cairo_t* cr = body.cr();
    // The puffs overlap inside one path; under the even-odd rule the places where two of them meet
    // would become holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Outline first as a grown silhouette, then the white body over it.
    Rgb::hex(0x7C94C8).set(cr);
    puffPath(cr, cx, cy, 1.6);
    cairo_fill(cr);
    // Runs from y 12, the top of the highest puff (38 - 9 - 17), to y 66, just below the lowest
    // one, which ends at 38 + 9 + 17 = 64.
    cairo_pattern_t* shade = cairo_pattern_create_linear(cx, cy - 26, cx, cy + 28);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, 0.94, 0.97, 1);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.74, 0.82, 0.96);
    cairo_set_source(cr, shade);
    puffPath(cr, cx, cy, 0);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // A lit top on every puff.
    for (const Puff& p : kPuffs) {
        // The bright spot sits up and to the left of the puff's centre, and the light reaches zero
        // alpha at the puff's edge, so no seam shows between neighbours.
        cairo_pattern_t* lit = cairo_pattern_create_radial(cx + p.x - p.r * 0.3, cy + p.y - p.r * 0.4, 1, cx + p.x, cy + p.y, p.r);
        cairo_pattern_add_color_stop_rgba(lit, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(lit, 1, 1, 1, 1, 0);
        cairo_set_source(cr, lit);
        PaintKit::circle(cr, cx + p.x, cy + p.y, p.r);
        cairo_fill(cr);
        cairo_pattern_destroy(lit);
    }
    sink.picture(dir + name + ".png", body);

    Canvas burst(128, 128);
    SeededNoise noise(900);
    PaintKit::blurred(burst, 3, 1.0, [&](cairo_t* bc) {
        for (int i = 0; i < 10; ++i) {
            // Ten puffs 36 degrees apart with up to 10 of jitter each way keep at least 16 degrees
            // between neighbours. The farthest reach is 64 + 48 + 13 = 125, inside the 128 canvas.
            const double a = (i * 36 + noise.range(-10, 10)) * kPi / 180;
            const double d = noise.range(36, 48);
            cairo_set_source_rgba(bc, 1, 1, 1, 0.95);
            PaintKit::circle(bc, 64 + d * std::cos(a), 64 + d * std::sin(a), noise.range(8, 13));
            cairo_fill(bc);
        }
    });
    sink.picture(dir + name + "_burst.png", burst);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", "", dir + name + "_burst.png"});
    Movement& idle = rig.idle(name + "_Static", 72, 0.025);
    // Drift a little from side to side while breathing.
    for (auto& track : idle.tracks) {
        if (track.first != "body") continue;
        // The sine is zero at frames 0 and 72, so the drift joins up when the idle repeats; a key
        // at frame 18 would stand at +2 and one at 54 at -2. The 72 must stay equal to the length
        // given to idle above.
        for (Keyframe& key : track.second) key.x = 2.0 * std::sin(2 * kPi * key.frame / 72.0);
    }
    // The body has faded out by frame 14 while the burst spreads until 16. The "remove" event
    // comes earlier, at frame 6, with the pop still playing.
    rig.custom(name + "_Remove", 16, false,
               {{"body", {Keyframe::rest(0), Keyframe(4).scale(1.15), Keyframe(14).scale(1.5).alpha(0), Keyframe(16).alpha(0)}},
                {"burst", {Keyframe::rest(0).scale(0.6).alpha(230), Keyframe(16).scale(1.5).alpha(0)}}})
        .event(6, "body", "remove");
    sink.armature(armature);
}

void BoardObjectArt::starTile(AssetSink& sink) {
    const std::string name = "tx_star";
    const std::string dir = "tx_effect/" + name + "/";
    // A hexagon the size of a cell, pointy top like the grid.
    Canvas tile(76, 80);
    const double cx = 38, cy = 40, r = 36;
    auto hexagon = [&](cairo_t* cr, double radius) {
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            // Corner 0 is at -90 degrees, straight up because y grows downwards, and corner 1 at
            // -30.
            const double a = (i * 60 - 90) * kPi / 180;
            cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
        cairo_close_path(cr);
    };
    cairo_t* cr = tile.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    hexagon(cr, r - 2);
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx, cy - 6, 4, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.36, 0.3, 0.78, 0.85);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.13, 0.1, 0.38, 0.9);
    cairo_set_source(cr, fill);
    // The path is kept for the gold stroke below. Destroying the pattern next drops this code's
    // reference, while the context holds its own.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 3);
    Palette::gold().set(cr);
    cairo_stroke(cr);
    hexagon(cr, r - 5.5);
    cairo_set_line_width(cr, 1.2);
    Palette::gold().lighter(0.5).set(cr, 0.6);
    cairo_stroke(cr);
    sink.picture(dir + name + ".png", tile);

    Canvas star(56, 56);
    PaintKit::blurred(star, 5, 0.9, [&](cairo_t* gc) {
        cairo_set_source_rgba(gc, 1, 0.85, 0.3, 1);
        PaintKit::star(gc, 28, 29, 5, 22, 10);
        cairo_fill(gc);
    });
    cairo_t* sc = star.cr();
    cairo_set_line_join(sc, CAIRO_LINE_JOIN_ROUND);
    PaintKit::star(sc, 28, 29, 5, 19, 8.5);
    cairo_pattern_t* gold = cairo_pattern_create_linear(28, 10, 28, 48);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.97, 0.6);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 1, 0.8, 0.15);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.9, 0.5, 0.05);
    cairo_set_source(sc, gold);
    cairo_fill_preserve(sc);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(sc, 1.8);
    Rgb::hex(0x8A4A00).set(sc);
    cairo_stroke(sc);
    PaintKit::glint(sc, 22, 22, 5, 0.9);
    sink.picture(dir + name + "_star.png", star);
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", Palette::gold(), 910);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", ""});
    rig.addOverlay("star", {{dir + name + "_star.png"}});
    // The star ends at the scale and turn it began with, so the loop has no jump.
    rig.idle(name + "_Static", 60, 0.0, {{"star", {Keyframe::rest(0), Keyframe(30).scale(1.07).turn(6), Keyframe(60).scale(1).turn(0)}}});
    // Hit is also how a star collected as a level's goal lands on the HUD;
    // the level takes it away on "end".
    rig.custom(name + "_Hit", 14, false,
               {{"star", {Keyframe::rest(0), Keyframe(4).scale(1.45).turn(-20), Keyframe(9).scale(0.9).turn(8), Keyframe(14).scale(1).turn(0)}},
                {"glow", {Keyframe::rest(0).scale(0.6), Keyframe(5).scale(0.9).alpha(255), Keyframe(14).scale(1.2).alpha(0)}}})
        .event(14, "body", "end");
    sink.armature(armature);
}

void BoardObjectArt::generate(AssetSink& sink) {
    cloud(sink);
    starTile(sink);
}

} // namespace assetgen
