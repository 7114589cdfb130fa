/*
 * Paints the pictures for a combo banner and three screen effects, then builds the armatures that
 * animate them. The helpers draw on canvases that go to the sink under a path, and banner and
 * effects name the same paths in their bones, so renaming a picture means changing both places.
 * Each effect has a looping _add movement that is nearly invisible and a _Play movement that shows
 * everything. Scattered details take their positions from SeededNoise objects with fixed seeds.
 */
#include "tools/assetgen/ComboArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
const std::string kBannerDir = "tx_effect/tx_combo/";
const std::string kEffectDir = "tx_effect/tx_comboFX/";

// Display -1 shows nothing, so this single key keeps a bone out of sight for a whole movement.
std::vector<Keyframe> hidden() { return {Keyframe::rest(0, -1)}; }
// The rest pose of a bone that has no display to choose.
std::vector<Keyframe> still() { return {Keyframe(0).move(0, 0).scale(1).turn(0).alpha(255)}; }
// Anchors the picture at the middle of its bottom edge, so a vertical scale stretches it upwards
// while its foot stays put.
BoneDisplay bottomAnchored(const std::string& path) { return BoneDisplay{path, 0.5, 0.0}; }

// --- the banner

void paintWord(AssetSink& sink, const std::string& path, const Rgb& top, const Rgb& bottom, const Rgb& rim) {
    // The plain and hot words share this size and layout, so swapping them on the bone changes the
    // colours without shifting the letters.
    Canvas canvas(256, 88);
    LetterStyle style;
    style.pen = 10;
    style.outline = 4.2;
    style.top = top;
    style.bottom = bottom;
    style.rim = rim;
    style.gloss = 0.6;
    style.shadowDrop = 3.5;
    style.shadowBlur = 3;
    style.shadowAlpha = 0.55;
    Lettering::draw(canvas, Lettering::line("COMBO", 128, 42, 44, 2.5, 0.12), style);
    sink.picture(path, canvas);
}

// A ribbon with swallowtail ends folded behind its middle band.
void paintRibbon(AssetSink& sink, const std::string& path, const Rgb& colour) {
    const int w = 340, h = 100;
    Canvas canvas(w, h);
    const double bandL = 50, bandR = w - 50, bandT = 18, bandB = 74;
    // Only appends the outline and leaves filling to the caller, so the shadow and the coloured
    // tails use one shape. For side -1 the tail runs from x 64 out to 2, tucked 14 pixels under
    // the band that starts at 50, with its notch at x 20.
    auto tail = [&](cairo_t* cr, int side) {
        const double outer = side < 0 ? 2 : w - 2, inner = side < 0 ? bandL + 14 : bandR - 14;
        cairo_move_to(cr, inner, bandT + 12);
        cairo_line_to(cr, outer, bandT + 12);
        cairo_line_to(cr, outer + side * -18, (bandT + bandB) / 2 + 18);
        cairo_line_to(cr, outer, bandB + 22);
        cairo_line_to(cr, inner, bandB + 22);
        cairo_close_path(cr);
    };
    PaintKit::blurred(canvas, 4, 0.5, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.05, 0.02, 0.12);
        tail(cr, -1);
        tail(cr, 1);
        cairo_rectangle(cr, bandL, bandT + 4, bandR - bandL, bandB - bandT);
        cairo_fill(cr);
    });
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        tail(cr, side);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, bandT + 12, 0, bandB + 22);
        colour.darker(0.15).stop(shade, 0);
        colour.darker(0.45).stop(shade, 1);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        // The context keeps its own reference to the source pattern, so this one can be dropped at
        // once. The path survives the fill for the outline stroke below.
        cairo_pattern_destroy(shade);
        cairo_set_line_width(cr, 2.5);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        // The fold where the tail turns under the band.
        const double edge = side < 0 ? bandL : bandR;
        cairo_move_to(cr, edge, bandB);
        cairo_line_to(cr, edge + side * -14, bandB + 22);
        cairo_line_to(cr, edge, bandB + 22);
        cairo_close_path(cr);
        colour.darker(0.65).set(cr);
        cairo_fill(cr);
    }
    // The band is painted after both tails so that it covers their inner ends.
    cairo_rectangle(cr, bandL, bandT, bandR - bandL, bandB - bandT);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, bandT, 0, bandB);
    colour.lighter(0.35).stop(band, 0);
    colour.stop(band, 0.5);
    colour.darker(0.25).stop(band, 1);
    cairo_set_source(cr, band);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(band);
    cairo_set_line_width(cr, 2.5);
    Palette::outline().set(cr);
    cairo_stroke(cr);
    for (double y : {bandT + 5.0, bandB - 5.0}) {
        cairo_move_to(cr, bandL + 3, y);
        cairo_line_to(cr, bandR - 3, y);
    }
    cairo_set_line_width(cr, 2.2);
    Palette::gold().set(cr);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_rectangle(cr, bandL + 2, bandT + 7, bandR - bandL - 4, (bandB - bandT) * 0.3);
    cairo_fill(cr);
    sink.picture(path, canvas);
}

// The rays get a canvas of their own so that the fading mask acts on them alone; the bright core
// is then painted straight onto the final picture.
void paintBurst(AssetSink& sink, const std::string& path) {
    const int s = 320;
    const double c = s / 2.0;
    Canvas canvas(s, s);
    Canvas rays(s, s);
    PaintKit::blurred(rays, 2, 1.0, [&](cairo_t* cr) {
        for (int i = 0; i < 16; ++i) {
            // Sixteen wedges stand 22.5 degrees apart: even ones are gold, wider and 156 long, odd
            // ones white, narrower and 124 long. Each starts as a point 14 from the centre and
            // widens outwards.
            const double a = i * kPi / 8, half = i % 2 ? 0.08 : 0.12;
            const double len = i % 2 ? 124 : 156;
            cairo_move_to(cr, c + 14 * std::cos(a), c + 14 * std::sin(a));
            cairo_line_to(cr, c + len * std::cos(a - half), c + len * std::sin(a - half));
            cairo_line_to(cr, c + len * std::cos(a + half), c + len * std::sin(a + half));
            cairo_close_path(cr);
            if (i % 2) cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            else cairo_set_source_rgba(cr, 1, 0.82, 0.3, 0.9);
            cairo_fill(cr);
        }
    });
    // The rays fade out towards their tips.
    cairo_t* cr = canvas.cr();
    // The mask still lets 0.7 through at radius 96 and reaches 0 at 158, so the long rays have all
    // but vanished where they end at 156, while the short ones keep about 0.38 at 124.
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 20, c, c, 158);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.7);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source_surface(cr, rays.surface(), 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 0, c, c, 80);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 0.97, 0.8, 0.85);
    cairo_pattern_add_color_stop_rgba(core, 1, 1, 0.8, 0.4, 0);
    cairo_set_source(cr, core);
    PaintKit::circle(cr, c, c, 80);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    sink.picture(path, canvas);
}

// Glints and little stars round the edge of a box, none in its middle.
void paintSparkles(AssetSink& sink, const std::string& path, int w, int h, unsigned seed) {
    Canvas canvas(w, h);
    SeededNoise noise(seed);
    for (int i = 0; i < 14; ++i) {
        // Fourteen marks sit about 25.7 degrees apart, and a shift of at most 10 either way leaves
        // at least 5.7 between neighbours, so they never change places.
        const double a = (i * 360.0 / 14 + noise.range(-10, 10)) * kPi / 180;
        const double d = noise.range(0.72, 0.95);
        // The distance is a share of the half size less 12, so the marks follow an ellipse in a
        // wide box: at 340 by 220 its half axes run from 114 to 150 across and from 71 to 93 down.
        const double x = w / 2.0 + d * (w / 2.0 - 12) * std::cos(a), y = h / 2.0 + d * (h / 2.0 - 12) * std::sin(a);
        if (i % 4 == 0) HudArt::paintGoldStar(canvas.cr(), x, y, noise.range(7, 10));
        else PaintKit::glint(canvas.cr(), x, y, noise.range(7, 12), 0.95);
    }
    sink.picture(path, canvas);
}

// --- the effects

// A row of flame tongues standing on the bottom edge of the picture: tall
// red ones at the back, orange, then short yellow-white ones in front.
void paintFlames(const Canvas& canvas, unsigned seed) {
    const int w = canvas.width(), h = canvas.height();
    struct Layer {
        double reach, width;
        int blur;
        Rgb foot, tip;
    };
    // Layers are painted in this order, so the first lies at the back. In a picture 200 high its
    // tongues are 95 to 190 tall and the last layer's 40 to 80, which keeps the back ones visible
    // above the front.
    const Layer layers[] = {{1.0, 70, 6, Rgb::hex(0xFF4A12), Rgb::hex(0xD0101A)},
                            {0.72, 54, 3, Rgb::hex(0xFFB02A), Rgb::hex(0xFF5A10)},
                            {0.42, 40, 2, Rgb::hex(0xFFF6C8), Rgb::hex(0xFFC23A)}};
    SeededNoise noise(seed);
    for (const Layer& layer : layers) {
        std::vector<std::array<double, 4>> tongues; // x, width, height, sway
        // A step is at most 0.65 of the layer width and a tongue at least 0.8 of it, so neighbours
        // overlap. Starting at or left of 0 and running on past w covers both side edges.
        for (double x = noise.range(-20, 0); x < w + 30; x += layer.width * noise.range(0.45, 0.65)) {
            // A braced list is evaluated left to right, so width, height and sway take their
            // values from the noise in a fixed order. Plain function arguments would not promise
            // that, and the picture could differ between compilers.
            tongues.push_back({x, layer.width * noise.range(0.8, 1.2), (h - 10) * layer.reach * noise.range(0.5, 1.0),
                               noise.range(-0.35, 0.35) * layer.width});
        }
        PaintKit::blurred(canvas, layer.blur, 1.0, [&](cairo_t* cr) {
            for (const auto& [x, tw, th, sway] : tongues) {
                // The base lies 4 below the picture, so the feet run off its edge. The tallest
                // tongue, 190 in a picture 200 high, still has 14 left above it.
                const double base = h + 4, top = base - th;
                cairo_move_to(cr, x - tw / 2, base);
                cairo_curve_to(cr, x - tw / 2, base - th * 0.45, x + sway * 0.5 - tw * 0.15, base - th * 0.8, x + sway, top);
                cairo_curve_to(cr, x + sway * 0.5 + tw * 0.2, base - th * 0.72, x + tw / 2, base - th * 0.42, x + tw / 2, base);
                cairo_close_path(cr);
                cairo_pattern_t* fill = cairo_pattern_create_linear(0, base, 0, top);
                layer.foot.stop(fill, 0, 1);
                layer.foot.mix(layer.tip, 0.5).stop(fill, 0.45, 0.95);
                // The tip colour thins out towards the top and is fully transparent there, so a
                // tongue melts into the layer behind it.
                layer.tip.stop(fill, 0.85, 0.6);
                layer.tip.stop(fill, 1, 0);
                cairo_set_source(cr, fill);
                cairo_fill(cr);
                cairo_pattern_destroy(fill);
            }
        });
    }
}

void paintSwirl(AssetSink& sink, const std::string& path, int size, int arms, double turns, unsigned seed) {
    Canvas canvas(size, size);
    const double c = size / 2.0;
    // Traces a spiral whose radius grows evenly with its angle, as 81 points joined by straight
    // lines. With 0.9 turns an arm sweeps 324 degrees, about 4 a segment, which is fine enough to
    // look curved.
    auto arm = [&](cairo_t* cr, double start, double r0, double r1) {
        const int steps = 80;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double a = (start + t * turns * 360) * kPi / 180;
            const double r = r0 + (r1 - r0) * t;
            if (i == 0) cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
            else cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
    };
    SeededNoise noise(seed);
    // The start angles are drawn once and kept, because the wide blurred glow and the thin bright
    // core have to follow the same arms.
    std::vector<double> starts;
    for (int i = 0; i < arms; ++i) starts.push_back(i * 360.0 / arms + noise.range(-12, 12));
    PaintKit::blurred(canvas, 8, 1.0, [&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double start : starts) {
            cairo_set_line_width(cr, size * 0.05);
            cairo_set_source_rgba(cr, 0.55, 0.85, 1, 0.55);
            arm(cr, start, size * 0.12, size * 0.47);
            cairo_stroke(cr);
        }
    });
    cairo_t* cr = canvas.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double start : starts) {
        cairo_set_line_width(cr, size * 0.012);
        cairo_set_source_rgba(cr, 0.92, 0.98, 1, 0.85);
        arm(cr, start + 6, size * 0.14, size * 0.44);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = noise.range(0, 2 * kPi), d = noise.range(0.2, 0.45) * size;
        PaintKit::glint(cr, c + d * std::cos(a), c + d * std::sin(a), noise.range(5, 9), 0.9);
    }
    sink.picture(path, canvas);
}

// Short forks of lightning leaping off the rim of the whirlwind.
void paintBolts(AssetSink& sink, const std::string& path, int w, int h, unsigned seed) {
    Canvas canvas(w, h);
    SeededNoise noise(seed);
    // The bolts are worked out and stored before any drawing, since the glow and the core both
    // trace the same points.
    std::vector<std::vector<std::pair<double, double>>> bolts;
    for (int i = 0; i < 5; ++i) {
        const double a = (i * 72 + noise.range(-20, 20)) * kPi / 180;
        double x = w / 2.0 + (w / 2.0 - 70) * std::cos(a), y = h / 2.0 + (h / 2.0 - 40) * std::sin(a);
        const double dx = std::cos(a), dy = std::sin(a);
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < 5; ++k) {
            points.emplace_back(x, y);
            // Each point lies 10 to 16 further out and 6 to 12 to one side, and the side flips
            // every time, which makes the zigzag. The vector (-dy, dx) is square to the outward
            // direction. Five points give four segments.
            const double step = noise.range(10, 16), side = (k % 2 ? 1 : -1) * noise.range(6, 12);
            x += dx * step - dy * side;
            y += dy * step + dx * side;
        }
        bolts.push_back(points);
    }
    // Puts all the bolts in one path and sets joins and caps without stroking, so each pass can
    // choose its own width and colour.
    auto trace = [&](cairo_t* cr) {
        for (const auto& points : bolts) {
            for (size_t k = 0; k < points.size(); ++k) {
                if (k == 0) cairo_move_to(cr, points[k].first, points[k].second);
                else cairo_line_to(cr, points[k].first, points[k].second);
            }
        }
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    };
    PaintKit::blurred(canvas, 5, 1.0, [&](cairo_t* cr) {
        trace(cr);
        cairo_set_line_width(cr, 10);
        cairo_set_source_rgba(cr, 0.45, 0.75, 1, 1);
        cairo_stroke(cr);
    });
    trace(canvas.cr());
    cairo_set_line_width(canvas.cr(), 3.2);
    cairo_set_source_rgba(canvas.cr(), 0.95, 0.98, 1, 1);
    cairo_stroke(canvas.cr());
    sink.picture(path, canvas);
}

// A soft glow rising from the bottom edge, widest there.
void paintGlowBand(AssetSink& sink, const std::string& path, int w, int h, const Rgb& colour) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // With the origin at the bottom centre and the axes scaled, the unit circle becomes an ellipse
    // of half axes w / 2 and h, whose upper half fills the picture. The source has to be set
    // before the restore for the gradient to be stretched this way.
    cairo_translate(cr, w / 2.0, h);
    cairo_scale(cr, w / 2.0, h);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    colour.lighter(0.3).stop(glow, 0, 0.85);
    colour.stop(glow, 0.45, 0.45);
    colour.stop(glow, 1, 0);
    cairo_set_source(cr, glow);
    // Painting the whole picture leaves the corners clear, because cairo continues a gradient with
    // its last stop, here alpha 0.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    sink.picture(path, canvas);
}

} // namespace

void ComboArt::banner(AssetSink& sink) {
    const std::string& dir = kBannerDir;
    paintWord(sink, dir + "combo_word.png", Rgb::hex(0xFFFFFF), Rgb::hex(0x7ED6FF), Rgb::hex(0x2A0E52));
    paintWord(sink, dir + "combo_word_hot.png", Rgb::hex(0xFFFBE0), Rgb::hex(0xFFB21E), Rgb::hex(0x4A0A12));
    paintRibbon(sink, dir + "combo_ribbon.png", Rgb::hex(0xE8389A));
    paintRibbon(sink, dir + "combo_ribbon_hot.png", Rgb::hex(0xF0402A));
    paintBurst(sink, dir + "combo_burst.png");
    paintSparkles(sink, dir + "combo_sparkles.png", 340, 220, 1900);

    Armature armature("tx_combo");
    armature.addBone("burst", {{dir + "combo_burst.png"}}, 0).displayIndex = -1;
    // Picture 0 is the plain ribbon and picture 1 the hot one, and the word bone uses the same
    // order. The big movement picks by that index, so keep both lists in step.
    Bone& ribbon = armature.addBone("ribbon", {{dir + "combo_ribbon.png"}, {dir + "combo_ribbon_hot.png"}}, 1);
    ribbon.displayIndex = -1;
    ribbon.y = -36;
    Bone& word = armature.addBone("word", {{dir + "combo_word.png"}, {dir + "combo_word_hot.png"}}, 2);
    word.displayIndex = -1;
    word.y = -36;
    // The number label arrives turned 90 degrees; the bone turns it upright.
    // It rests transparent, so the label shows only while a banner plays.
    Bone& number = armature.addBone("number", {{}}, 3);
    number.y = 52;
    number.scaleX = 1.5;
    number.scaleY = 1.5;
    number.rotation = -90;
    number.opacity = 0;
    armature.addBone("sparkles", {{dir + "combo_sparkles.png"}}, 4).displayIndex = -1;

    Movement& rest = armature.addMovement("tx_combo_add", 10, false);
    // These bones hide by display, while the number, whose bone has no picture to switch off,
    // hides by alpha.
    rest.track("burst", hidden()).track("ribbon", hidden()).track("word", hidden()).track("sparkles", hidden());
    rest.track("number", {Keyframe::rest(0).alpha(0)});

    // Pops in, holds for a second, drifts up and fades.
    Movement& show = armature.addMovement("tx_combo_Show", 45, false);
    show.tweenEasing = 2;
    // The key at 32 sets nothing for the number and the word; it ends the hold, so that the drift
    // and fade towards 45 start there and not right after the pop settles at 13 or 14.
    show.track("number", {Keyframe::rest(0).scale(0.2).alpha(0), Keyframe(4).scale(1.45).alpha(255), Keyframe(8).scale(0.9),
                          Keyframe(11).scale(1.05), Keyframe(14).scale(1), Keyframe(32), Keyframe(45).move(0, 40).scale(0.9).alpha(0)})
        .track("ribbon", {Keyframe::rest(0).scale(0.2, 0.6).alpha(0), Keyframe(5).scale(1.15, 1.1).alpha(255), Keyframe(9).scale(0.96),
                          Keyframe(12).scale(1), Keyframe(32).move(0, 0), Keyframe(45).move(0, 40).alpha(0)})
        .track("word", {Keyframe::rest(0).move(-60, 0).scale(0.3).alpha(0), Keyframe(6).move(0, 0).scale(1.2).alpha(255),
                        Keyframe(10).scale(0.95), Keyframe(13).scale(1), Keyframe(32), Keyframe(45).move(0, 40).alpha(0)})
        .track("burst", {Keyframe::rest(0).scale(0.3).alpha(0), Keyframe(6).scale(0.85).alpha(140), Keyframe(45).scale(1).alpha(0).turn(40)})
        .track("sparkles", {Keyframe::rest(0).scale(0.6).alpha(0), Keyframe(8).scale(1).alpha(255), Keyframe(24).scale(1.3).alpha(0)});

    // Ten and more: hot colours, a bigger jolt, a spinning burst and two
    // rounds of sparkles.
    Movement& big = armature.addMovement("tx_combo_Big", 60, false);
    big.tweenEasing = 2;
    // The ribbon and word start with rest(0, 1), which selects the hot pictures. The first
    // sparkles are gone at 20, shrink to 0.8 by 24 while transparent, and return at 30; without
    // the key at 24 they would be seen shrinking as they reappear.
    big.track("number", {Keyframe::rest(0).scale(0.1).alpha(0), Keyframe(5).scale(1.7).alpha(255).turn(8), Keyframe(9).scale(0.85).turn(-6),
                         Keyframe(13).scale(1.12).turn(3), Keyframe(17).scale(1).turn(0), Keyframe(44), Keyframe(60).move(0, 50).scale(1.1).alpha(0)})
        .track("ribbon", {Keyframe::rest(0, 1).scale(0.1, 0.5).alpha(0), Keyframe(6).scale(1.25, 1.15).alpha(255), Keyframe(10).scale(0.94),
                          Keyframe(14).scale(1.04), Keyframe(18).scale(1), Keyframe(44).move(0, 0), Keyframe(60).move(0, 50).alpha(0)})
        .track("word", {Keyframe::rest(0, 1).scale(2.2).alpha(0), Keyframe(6).scale(0.9).alpha(255).turn(-6), Keyframe(10).scale(1.1).turn(4),
                        Keyframe(14).scale(1).turn(0), Keyframe(44), Keyframe(60).move(0, 50).alpha(0)})
        .track("burst", {Keyframe::rest(0).scale(0.2).alpha(0), Keyframe(6).scale(1.3).alpha(230).turn(20), Keyframe(44).scale(1.4).alpha(180).turn(80),
                         Keyframe(60).scale(1.6).alpha(0).turn(100)})
        .track("sparkles", {Keyframe::rest(0).scale(0.6).alpha(0), Keyframe(8).scale(1).alpha(255), Keyframe(20).scale(1.35).alpha(0),
                            Keyframe(24).scale(0.8).alpha(0), Keyframe(30).scale(1).alpha(255), Keyframe(44).scale(1.4).alpha(0)});
    sink.armature(armature);
}

// Handles pop, fire and storm in turn, pictures first and then the armature that names them. Pop's
// Play movement runs once, while those of fire and storm loop, so their last keys have to meet
// their first ones without a visible jump.
void ComboArt::effects(AssetSink& sink) {
    const std::string& dir = kEffectDir;
    // Pop: a flash, a ring and confetti bubbles flung out from the centre.
    Canvas flash(256, 256);
    // The glow ends at radius 100 in a picture with a half side of 128, which leaves the blur room
    // to spread.
    PaintKit::blurred(flash, 10, 1.0, [&](cairo_t* cr) {
        cairo_pattern_t* core = cairo_pattern_create_radial(128, 128, 4, 128, 128, 100);
        cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(core, 0.4, 1, 0.92, 0.6, 0.8);
        cairo_pattern_add_color_stop_rgba(core, 1, 1, 0.7, 0.3, 0);
        cairo_set_source(cr, core);
        PaintKit::circle(cr, 128, 128, 100);
        cairo_fill(cr);
        cairo_pattern_destroy(core);
    });
    sink.picture(dir + "pop_flash.png", flash);
    Canvas ring(320, 320);
    PaintKit::blurred(ring, 5, 1.0, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 12);
        cairo_set_source_rgba(cr, 1, 0.75, 0.95, 1);
        PaintKit::circle(cr, 160, 160, 140);
        cairo_stroke(cr);
    });
    cairo_set_line_width(ring.cr(), 3);
    cairo_set_source_rgba(ring.cr(), 1, 1, 1, 0.95);
    PaintKit::circle(ring.cr(), 160, 160, 140);
    cairo_stroke(ring.cr());
    sink.picture(dir + "pop_ring.png", ring);
    Canvas confetti(480, 480);
    SeededNoise noise(1950);
    for (int i = 0; i < 36; ++i) {
        // One piece stands every 10 degrees, shifted by 5 at most, so they keep their order. The
        // distance stops at 220, and even a glint of size 13 then reaches only 233 of the 240
        // available.
        const double a = (i * 10 + noise.range(-5, 5)) * kPi / 180, d = noise.range(120, 220);
        const double x = 240 + d * std::cos(a), y = 240 + d * std::sin(a);
        // Of the 36 pieces 8 are stars and 7 are glints; the other 21 are balls whose colour
        // follows the index.
        if (i % 5 == 0) HudArt::paintGoldStar(confetti.cr(), x, y, noise.range(8, 12));
        else if (i % 5 == 3) PaintKit::glint(confetti.cr(), x, y, noise.range(8, 13), 0.95);
        else PaintKit::glossyBall(confetti.cr(), x, y, noise.range(5, 10), Palette::bubble(i % Palette::kColourCount), {0.9, 1.0, 1.4, false});
    }
    sink.picture(dir + "pop_confetti.png", confetti);

    Armature pop("tx_comboFX_pop");
    pop.addBone("flash", {{dir + "pop_flash.png"}}, 0);
    pop.addBone("ring", {{dir + "pop_ring.png"}}, 1);
    pop.addBone("confetti", {{dir + "pop_confetti.png"}}, 2);
    Movement& popIdle = pop.addMovement("tx_comboFX_pop_add", 40, true);
    popIdle.track("flash", {Keyframe::rest(0).scale(0.3).alpha(0), Keyframe(20).alpha(14), Keyframe(40).alpha(0)})
        .track("ring", hidden())
        .track("confetti", hidden());
    Movement& popPlay = pop.addMovement("tx_comboFX_pop_Play", 30, false);
    popPlay.tweenEasing = 2;
    // The stages overlap: the flash is gone by frame 14 and the ring by 18, while the confetti
    // keeps spreading and turning until 30.
    popPlay.track("flash", {Keyframe::rest(0).scale(0.3), Keyframe(5).scale(1.2).alpha(230), Keyframe(14).scale(1.4).alpha(0)})
        .track("ring", {Keyframe::rest(0).scale(0.2), Keyframe(18).scale(1.5).alpha(0)})
        .track("confetti", {Keyframe::rest(0).scale(0.4).alpha(0), Keyframe(4).scale(0.8).alpha(255), Keyframe(14).scale(1.15),
                            Keyframe(30).scale(1.35).alpha(0).turn(24)});

    // Fire: flames stand on the bottom of the screen's play area and flicker.
    for (int i = 0; i < 2; ++i) {
        Canvas flames(720, 200);
        // Different seeds give different tongues in a box of the same size, so the flames bone can
        // swap the two pictures in place.
        paintFlames(flames, 2000 + 10 * i);
        sink.picture(dir + "fire_flames" + std::to_string(i + 1) + ".png", flames);
    }
    paintGlowBand(sink, dir + "fire_glow.png", 720, 220, Rgb::hex(0xFF6A1A));
    Canvas embers(720, 300);
    SeededNoise emberNoise(2050);
    PaintKit::blurred(embers, 2, 1.0, [&](cairo_t* cr) {
        for (int i = 0; i < 70; ++i) {
            const double x = emberNoise.range(10, 710), y = emberNoise.range(10, 290), r = emberNoise.range(1.5, 3.5);
            cairo_set_source_rgba(cr, 1, emberNoise.range(0.5, 0.9), 0.2, 1);
            PaintKit::circle(cr, x, y, r);
            cairo_fill(cr);
        }
    });
    sink.picture(dir + "fire_embers.png", embers);

    constexpr double kBase = -18; // the bottom shelf's top edge, from the effect's origin
    Armature fire("tx_comboFX_fire");
    Bone& fireGlow = fire.addBone("glow", {bottomAnchored(dir + "fire_glow.png")}, 0);
    fireGlow.y = kBase;
    Bone& flame = fire.addBone("flames", {bottomAnchored(dir + "fire_flames1.png"), bottomAnchored(dir + "fire_flames2.png")}, 1);
    flame.y = kBase;
    flame.displayIndex = -1;
    Bone& ember = fire.addBone("embers", {bottomAnchored(dir + "fire_embers.png")}, 2);
    ember.y = kBase;
    ember.displayIndex = -1;
    Movement& fireIdle = fire.addMovement("tx_comboFX_fire_add", 40, true);
    fireIdle.track("glow", {Keyframe::rest(0).scale(1, 0.5).alpha(6), Keyframe(20).alpha(20), Keyframe(40).alpha(6)})
        .track("flames", hidden())
        .track("embers", hidden());
    Movement& firePlay = fire.addMovement("tx_comboFX_fire_Play", 24, true);
    std::vector<Keyframe> flicker = {Keyframe::rest(0).alpha(200)};
    // From frame 3 to 21 the picture and height change every 3 frames: odd steps show picture 1 at
    // 1.08, even ones picture 0 at 0.94. The key at 24 returns to picture 0 at full height, as at
    // frame 0, so the loop closes smoothly.
    for (int f = 3; f < 24; f += 3) flicker.push_back(Keyframe(f).show((f / 3) % 2).scale(1, (f / 3) % 2 ? 1.08 : 0.94));
    flicker.push_back(Keyframe(24).show(0).scale(1, 1));
    // The embers rise to 110 and are transparent at both ends of the loop, which hides their drop
    // back to the start.
    firePlay.track("glow", {Keyframe::rest(0).alpha(190), Keyframe(12).alpha(240).scale(1, 1.06), Keyframe(24).alpha(190).scale(1, 1)})
        .track("flames", flicker)
        .track("embers", {Keyframe::rest(0).alpha(0), Keyframe(4).move(0, 20).alpha(255), Keyframe(24).move(0, 110).alpha(0)});

    // Storm: two swirls turning against each other, flattened into a
    // whirlwind over the jars, with sparks of lightning.
    paintSwirl(sink, dir + "storm_swirl1.png", 600, 4, 0.9, 2100);
    paintSwirl(sink, dir + "storm_swirl2.png", 440, 3, 0.7, 2110);
    for (int i = 0; i < 2; ++i) paintBolts(sink, dir + "storm_bolts" + std::to_string(i + 1) + ".png", 680, 300, 2120 + i);
    paintGlowBand(sink, dir + "storm_glow.png", 720, 220, Rgb::hex(0x4AB6FF));

    Armature storm("tx_comboFX_storm");
    Bone& stormGlow = storm.addBone("glow", {bottomAnchored(dir + "storm_glow.png")}, 0);
    stormGlow.y = kBase;
    stormGlow.scaleX = 1.1;
    // This bone has no picture and exists to flatten its children. The swirls turn inside it, so
    // the outline stays a level ellipse while they spin: 600 across becomes about 252 high.
    Bone& vortex = storm.addBone("vortex", {}, 1);
    vortex.displayIndex = -1;
    vortex.y = 96;
    vortex.scaleY = 0.42;
    Bone& outer = storm.addBone("swirl1", {{dir + "storm_swirl1.png"}}, 0);
    outer.parent = "vortex";
    outer.displayIndex = -1;
    Bone& inner = storm.addBone("swirl2", {{dir + "storm_swirl2.png"}}, 1);
    inner.parent = "vortex";
    inner.displayIndex = -1;
    Bone& bolts = storm.addBone("bolts", {{dir + "storm_bolts1.png"}, {dir + "storm_bolts2.png"}}, 2);
    // The bolts sit at the same height as the vortex but are not its children, so they are not
    // squashed; paintBolts already sets them round a flat oval.
    bolts.y = 96;
    bolts.displayIndex = -1;
    Movement& stormIdle = storm.addMovement("tx_comboFX_storm_add", 40, true);
    stormIdle.track("glow", {Keyframe::rest(0).scale(1, 0.5).alpha(6), Keyframe(20).alpha(18), Keyframe(40).alpha(6)})
        .track("vortex", still())
        .track("swirl1", hidden())
        .track("swirl2", hidden())
        .track("bolts", hidden());
    Movement& stormPlay = storm.addMovement("tx_comboFX_storm_Play", 40, true);
    std::vector<Keyframe> sparks = {Keyframe::rest(0).alpha(0)};
    // Steps 1 to 9 alternate the two bolt pictures, and each third step, at frames 12, 24 and 36,
    // is dark, which breaks up the rhythm. The first and last keys are transparent too, so the
    // loop joins in the dark.
    for (int f = 4; f < 40; f += 4) sparks.push_back(Keyframe(f).show((f / 4) % 2).alpha((f / 4) % 3 == 0 ? 0 : 255));
    sparks.push_back(Keyframe(40).show(0).alpha(0));
    // The outer swirl turns -360, a whole circle. The inner one turns 480 the other way, a circle
    // and a third, which brings its three arms, about 120 degrees apart, nearly onto each other's
    // places. A total that fits neither pattern would make the loop jump.
    stormPlay.track("glow", {Keyframe::rest(0).alpha(170), Keyframe(20).alpha(230).scale(1, 1.08), Keyframe(40).alpha(170).scale(1, 1)})
        .track("vortex", still())
        .track("swirl1", {Keyframe::rest(0).alpha(200), Keyframe(20).turn(-180).alpha(235), Keyframe(40).turn(-360).alpha(200)})
        .track("swirl2", {Keyframe::rest(0).alpha(220), Keyframe(20).turn(240).scale(1.06), Keyframe(40).turn(480).scale(1)})
        .track("bolts", sparks);
    sink.armatureFile("tx_comboFX", {&pop, &fire, &storm});
}

// The two steps share no state but the sink, and neither uses pictures made by the other.
void ComboArt::generate(AssetSink& sink) {
    banner(sink);
    effects(sink);
}

} // namespace assetgen
