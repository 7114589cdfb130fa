/*
 * Paints the faceted gems with cairo and writes, for each bubble colour, a set of pictures and the
 * armature that animates them. The run starts in generate, which calls gem once per colour; gem
 * paints the body through paintGem, adds the twinkle, glow and burst pictures, and then hands
 * their paths to a BubbleRig that fills in the armature. The gem itself is eight identical wedges
 * around a centre, shaded by the direction each facet faces. paintGem is public because the goal
 * icon and the guide pages draw the same stone on their own canvases.
 */
#include "tools/assetgen/GemArt.h"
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
constexpr int kSides = 8;

struct P {
    double x, y;
};

// Cairo's y axis points down, so angles grow clockwise and -90 is straight up: a radius of 34
// around (64, 64) at -90 gives (64, 30).
P onCircle(double cx, double cy, double r, double degrees) {
    return {cx + r * std::cos(degrees * kPi / 180), cy + r * std::sin(degrees * kPi / 180)};
}

void polygon(cairo_t* cr, std::initializer_list<P> points) {
    cairo_new_path(cr);
    // The path was just cleared, so the first cairo_line_to has no current point and acts as a
    // move.
    for (const P& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

// A facet's brightness from the way it faces: light comes from the top left.
double facing(double degrees) {
    // Up and to the left on a y-down canvas. A facet turned to -130 gets 1, one turned to 50 gets
    // 0.
    const double light = -130;
    return 0.5 + 0.5 * std::cos((degrees - light) * kPi / 180);
}

} // namespace

void GemArt::paintGem(const Canvas& canvas, double cx, double cy, const Rgb& colour) {
    const double outer = kOuterRadius, table = 15, girdle = 23;
    PaintKit::dropShadow(canvas, cx, cy + 2.5, outer - 1, 0.36);
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half a step past straight up, so the octagon has a flat side on top: its corners fall at
    // -67.5, -22.5 and so on.
    const double turn = -90 + 180.0 / kSides;
    for (int i = 0; i < kSides; ++i) {
        const double a0 = turn + i * 360.0 / kSides;
        const double a1 = a0 + 360.0 / kSides;
        const double mid = (a0 + a1) / 2;
        const P o0 = onCircle(cx, cy, outer, a0), o1 = onCircle(cx, cy, outer, a1);
        // The girdle point must lie between the two side midpoints, which are at radius *
        // cos(22.5): about 26.8 outside and 13.9 at the table. At 23 the four triangles tile the
        // wedge without overlapping.
        const P g = onCircle(cx, cy, girdle, mid);
        const P t0 = onCircle(cx, cy, table, a0), t1 = onCircle(cx, cy, table, a1);
        // Two bezel triangles and the star facet between them, each lit by its slope.
        const double shade = facing(mid);
        polygon(cr, {o0, g, t0});
        // The two bezel triangles lean 12 degrees to either side of the wedge's middle, which
        // makes them differ in tone. In the first wedge mid is -45, so this one gets facing(-57),
        // about 0.65, and its partner facing(-33), about 0.44.
        colour.mix({0, 0, 0}, 0.45 * (1 - facing(mid - 12))).lighter(0.35 * facing(mid - 12)).set(cr);
        cairo_fill(cr);
        polygon(cr, {o1, t1, g});
        colour.mix({0, 0, 0}, 0.45 * (1 - facing(mid + 12))).lighter(0.35 * facing(mid + 12)).set(cr);
        cairo_fill(cr);
        polygon(cr, {o0, o1, g});
        // Squaring the shade keeps the strong highlight to the sides nearest the light: 0.54 adds
        // only about 0.15, while a shade near 1 adds almost 0.5.
        colour.darker(0.35 * (1 - shade)).lighter(0.5 * shade * shade).set(cr);
        cairo_fill(cr);
        polygon(cr, {t0, g, t1});
        colour.lighter(0.15 + 0.35 * shade).set(cr);
        cairo_fill(cr);
    }
    // The table: a flat top catching a soft gradient.
    cairo_new_path(cr);
    for (int i = 0; i < kSides; ++i) {
        const P t = onCircle(cx, cy, table, turn + i * 360.0 / kSides);
        cairo_line_to(cr, t.x, t.y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* flat = cairo_pattern_create_linear(cx - table, cy - table, cx + table, cy + table);
    colour.lighter(0.6).stop(flat, 0);
    colour.lighter(0.1).stop(flat, 0.6);
    colour.stop(flat, 1);
    cairo_set_source(cr, flat);
    // Keeps the octagon's path so that the white rim below can stroke it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(flat);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    // Facet edges, then the outline.
    cairo_set_line_width(cr, 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    for (int i = 0; i < kSides; ++i) {
        const double a0 = turn + i * 360.0 / kSides;
        const P o0 = onCircle(cx, cy, outer, a0), t0 = onCircle(cx, cy, table, a0);
        const P g = onCircle(cx, cy, girdle, a0 + 180.0 / kSides);
        cairo_move_to(cr, o0.x, o0.y);
        cairo_line_to(cr, t0.x, t0.y);
        cairo_move_to(cr, t0.x, t0.y);
        cairo_line_to(cr, g.x, g.y);
        const P t1 = onCircle(cx, cy, table, a0 + 360.0 / kSides);
        cairo_line_to(cr, t1.x, t1.y);
        cairo_move_to(cr, o0.x, o0.y);
        cairo_line_to(cr, g.x, g.y);
    }
    // One stroke for all the edges, so the translucent white does not build up where lines meet at
    // a corner.
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (int i = 0; i < kSides; ++i) {
        const P o = onCircle(cx, cy, outer, turn + i * 360.0 / kSides);
        cairo_line_to(cr, o.x, o.y);
    }
    cairo_close_path(cr);
    cairo_set_line_width(cr, 2.2);
    colour.darker(0.6).mix(Palette::outline(), 0.4).set(cr);
    cairo_stroke(cr);
    PaintKit::glint(cr, cx - 8, cy - 9, 6, 0.9);
}

namespace {

void paintShards(AssetSink& sink, const std::string& path, const Rgb& colour, unsigned seed) {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    SeededNoise noise(seed);
    // Painted first so the soft ring stays beneath the shards.
    PaintKit::blurred(canvas, 6, 0.7, [&](cairo_t* gc) {
        colour.lighter(0.6).set(gc);
        cairo_set_line_width(gc, 8);
        PaintKit::circle(gc, 64, 64, 34);
        cairo_stroke(gc);
    });
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 40 degrees close the circle; a jitter of at most 10 either way leaves
        // neighbours at least 20 degrees apart, so the burst has no clumps.
        const double a = i * 40 + noise.range(-10, 10);
        const double d = noise.range(36, 52);
        const P p = onCircle(64, 64, d, a);
        const double s = noise.range(5, 9);
        // A sliver pointing outwards.
        polygon(cr, {onCircle(p.x, p.y, s * 1.4, a), onCircle(p.x, p.y, s * 0.6, a + 120), onCircle(p.x, p.y, s * 0.6, a - 120)});
        colour.lighter(noise.range(0.1, 0.5)).set(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.1);
        colour.darker(0.55).set(cr);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        // Radius 26 puts the glints inside the ring of shards, whose centres start at 36.
        const P g = onCircle(64, 64, 26, i * 120 + 30 + noise.range(-20, 20));
        PaintKit::glint(cr, g.x, g.y, 9, 0.95);
    }
    sink.picture(path, canvas);
}

} // namespace

// Gem numbers start at 1 and palette indices at 0, hence the subtraction for the colour. The
// number also varies the glow and shard seeds and the moment of the twinkle.
void GemArt::gem(AssetSink& sink, int number) {
    const std::string name = "gem_" + std::to_string(number);
    const std::string dir = "tx_effect/" + name + "/";
    const Rgb colour = Palette::bubble(number - 1);
    Canvas body(BubbleArt::kSize, BubbleArt::kSize);
    paintGem(body, BubbleArt::kSize / 2.0, BubbleArt::kSize / 2.0, colour);
    sink.picture(dir + name + ".png", body);
    Canvas twinkle(32, 32);
    PaintKit::glint(twinkle.cr(), 16, 16, 14, 1.0);
    sink.picture(dir + name + "_twinkle.png", twinkle);
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", colour, 500 + number);
    paintShards(sink, dir + name + "_burst.png", colour, 600 + number);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("twinkle", {{dir + name + "_twinkle.png"}}, 12, 10);
    // A star that flares now and then on the upper right facet; each gem at its own moment.
    const int at = 8 + number * 5;
    // The flare must end before the closing key at 60: gem 1 runs from 13 to 24, gem 6 from 38 to
    // 49, and a number above 8 would overrun it. Scale is 0 at both ends, so repeating the idle
    // shows no jump.
    const std::vector<Keyframe> twinkleIdle = {Keyframe::rest(0).scale(0), Keyframe(at).scale(0), Keyframe(at + 5).scale(1).turn(45),
                                               Keyframe(at + 11).scale(0).turn(90), Keyframe(60).scale(0)};
    // Holds the star at scale 0 through every animation but the idle.
    const std::vector<Keyframe> twinkleOff = {Keyframe::rest(0).scale(0)};
    rig.idle(name + "_Static", 60, 0.02, {{"twinkle", twinkleIdle}});
    rig.round(name + "_Round", {{"twinkle", twinkleOff}});
    rig.moving(name + "_Moving", {{"twinkle", twinkleOff}});
    rig.remove(name + "_Remove", {{"twinkle", twinkleOff}});
    rig.add(name + "_Add", {{"twinkle", twinkleOff}});
    rig.hit(name + "_Hit", {{"twinkle", twinkleOff}});
    sink.armature(armature);
}

void GemArt::generate(AssetSink& sink) {
    for (int n = 1; n <= Palette::kColourCount; ++n) gem(sink, n);
}

} // namespace assetgen
