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

// A ring of flame tongues around the ball; `seed` varies the tongues so two
// pictures alternate as a flicker.
void paintFlames(const Canvas& canvas, unsigned seed) {
    SeededNoise noise(seed);
    const double c = canvas.width() / 2.0;
    auto tongues = [&](cairo_t* cr, double reach, double width) {
        for (int i = 0; i < 12; ++i) {
            const double a = (i * 30 + noise.range(-8, 8)) * kPi / 180;
            const double len = reach * noise.range(0.75, 1.15);
            const double tipA = a + 0.35; // tongues lean, like a ball rolling through the air
            cairo_move_to(cr, c + (kR - 4) * std::cos(a - width), c + (kR - 4) * std::sin(a - width));
            cairo_curve_to(cr, c + (kR + len * 0.4) * std::cos(a - width * 0.5), c + (kR + len * 0.4) * std::sin(a - width * 0.5),
                           c + (kR + len * 0.8) * std::cos(tipA - 0.1), c + (kR + len * 0.8) * std::sin(tipA - 0.1),
                           c + (kR + len) * std::cos(tipA), c + (kR + len) * std::sin(tipA));
            cairo_curve_to(cr, c + (kR + len * 0.5) * std::cos(a + width), c + (kR + len * 0.5) * std::sin(a + width),
                           c + (kR - 2) * std::cos(a + width), c + (kR - 2) * std::sin(a + width),
                           c + (kR - 4) * std::cos(a + width), c + (kR - 4) * std::sin(a + width));
            cairo_close_path(cr);
        }
    };
    cairo_t* cr = canvas.cr();
    PaintKit::blurred(canvas, 4, 0.9, [&](cairo_t* gc) {
        cairo_set_source_rgba(gc, 1, 0.35, 0.05, 1);
        tongues(gc, 12, 0.3);
        cairo_fill(gc);
    });
    noise = SeededNoise(seed);
    cairo_set_source_rgba(cr, 1, 0.55, 0.1, 0.95);
    tongues(cr, 10, 0.24);
    cairo_fill(cr);
    noise = SeededNoise(seed);
    cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.9);
    tongues(cr, 6, 0.14);
    cairo_fill(cr);
}

void stockSkillMovements(BubbleRig& rig, const std::string& name, const BubbleRig::Tracks& idle, const BubbleRig::Tracks& busy,
                         int idleFrames = 24) {
    rig.idle(name + "_Static", idleFrames, 0.03, idle);
    rig.round(name + "_Round", busy);
    rig.moving(name + "_Moving", busy);
    rig.remove(name + "_Remove");
}

// Two displays swapped every few frames.
std::vector<Keyframe> flicker(int frames, int every) {
    std::vector<Keyframe> keys = {Keyframe::rest(0)};
    for (int f = every; f < frames; f += every) keys.push_back(Keyframe(f).show((f / every) % 2).scale((f / every) % 2 ? 1.05 : 0.97));
    keys.push_back(Keyframe(frames).show(0).scale(1));
    return keys;
}

} // namespace

void SkillBallArt::fireball(AssetSink& sink) {
    const std::string name = "tx_fireball";
    const std::string dir = "tx_effect/" + name + "/";
    const Rgb flame = Rgb::hex(0xFF6A13);
    Canvas body(kSize, kSize);
    PaintKit::blurred(body, 8, 1.0, [&](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 0.45, 0.05, 0.9);
        PaintKit::circle(cr, kC, kC, kR + 2);
        cairo_fill(cr);
    });
    cairo_t* cr = body.cr();
    cairo_pattern_t* core = cairo_pattern_create_radial(kC - 5, kC - 6, 2, kC, kC, kR);
    cairo_pattern_add_color_stop_rgb(core, 0, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgb(core, 0.3, 1, 0.9, 0.35);
    cairo_pattern_add_color_stop_rgb(core, 0.7, 1, 0.5, 0.08);
    cairo_pattern_add_color_stop_rgb(core, 1, 0.75, 0.15, 0.02);
    cairo_set_source(cr, core);
    PaintKit::circle(cr, kC, kC, kR);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    // Swirling hot streaks in the core.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 0.97, 0.7, 0.7);
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, kC, kC, 9 + i * 6, (i * 110 + 200) * kPi / 180, (i * 110 + 290) * kPi / 180);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.55, 0.1, 0.02, 0.9);
    PaintKit::circle(cr, kC, kC, kR - 1);
    cairo_stroke(cr);
    PaintKit::glassShine(cr, kC, kC, kR, 0.5);
    sink.picture(dir + name + ".png", body);
    for (int i = 0; i < 2; ++i) {
        Canvas flames(kSize + 16, kSize + 16);
        paintFlames(flames, 700 + i);
        sink.picture(dir + name + "_flames" + std::to_string(i + 1) + ".png", flames);
    }
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", flame, 710);
    BubbleArt::drawBurst(sink, dir + name + "_burst.png", flame, 711);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("flames", {{dir + name + "_flames1.png"}, {dir + name + "_flames2.png"}}, 0, 0, 0, true);
    stockSkillMovements(rig, name, {{"flames", flicker(24, 4)}}, {{"flames", flicker(18, 3)}});
    sink.armature(armature);
}

void SkillBallArt::bomb(AssetSink& sink) {
    const std::string name = "tx_zhadan";
    const std::string dir = "tx_effect/" + name + "/";
    Canvas body(kSize, kSize);
    PaintKit::dropShadow(body, kC, kC + 4, kR - 3, 0.4);
    cairo_t* cr = body.cr();
    const double by = kC + 3;
    const double br = kR - 3;
    PaintKit::glossyBall(cr, kC, by, br, Rgb::hex(0x3A3D52), {0.8, 1.0, 2.4, true});
    // Metal cap and fuse, up to the right.
    const double capA = -55 * kPi / 180;
    const double capX = kC + (br - 2) * std::cos(capA), capY = by + (br - 2) * std::sin(capA);
    cairo_save(cr);
    cairo_translate(cr, capX, capY);
    cairo_rotate(cr, capA + kPi / 2);
    PaintKit::roundedRect(cr, -7, -5, 14, 9, 2);
    cairo_pattern_t* metal = cairo_pattern_create_linear(-7, 0, 7, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.55, 0.55, 0.6);
    cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.92, 0.92, 0.95);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.4, 0.4, 0.45);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    cairo_set_line_width(cr, 1.6);
    Palette::outline().set(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, capX + 3, capY - 4);
    cairo_curve_to(cr, capX + 6, capY - 10, capX + 12, capY - 8, capX + 12, capY - 14);
    cairo_set_line_width(cr, 3.4);
    Rgb::hex(0x5B3A1E).set(cr);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    Rgb::hex(0xB88A55).set(cr);
    cairo_stroke(cr);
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
    rig.addOverlay("spark", {{dir + name + "_spark1.png"}, {dir + name + "_spark2.png"}}, sx, -sy);
    stockSkillMovements(rig, name, {{"spark", flicker(24, 3)}}, {{"spark", flicker(18, 2)}});
    sink.armature(armature);
}

void SkillBallArt::colourBall(AssetSink& sink) {
    const std::string name = "tx_caiqiu";
    const std::string dir = "tx_effect/" + name + "/";
    Canvas body(kSize, kSize);
    PaintKit::dropShadow(body, kC, kC + 2.5, kR + 0.5, 0.34);
    // Six wedges in the bubble colours, softened into each other.
    Canvas wedges(kSize, kSize);
    PaintKit::blurred(wedges, 7, 1.0, [&](cairo_t* wc) {
        for (int i = 0; i < Palette::kColourCount; ++i) {
            const double a0 = (i * 60 - 90) * kPi / 180, a1 = a0 + kPi / 3;
            cairo_move_to(wc, kC, kC);
            cairo_arc(wc, kC, kC, kR + 8, a0, a1 + 0.02);
            cairo_close_path(wc);
            Palette::bubble(i).set(wc);
            cairo_fill(wc);
        }
    });
    cairo_t* cr = body.cr();
    cairo_save(cr);
    PaintKit::circle(cr, kC, kC, kR);
    cairo_clip(cr);
    cairo_set_source_surface(cr, wedges.surface(), 0, 0);
    cairo_paint(cr);
    cairo_pattern_t* shade = cairo_pattern_create_radial(kC - 10, kC - 12, 2, kC, kC, kR);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shade, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.85, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.1, 0.4);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2.2);
    Palette::outline().set(cr, 0.9);
    PaintKit::circle(cr, kC, kC, kR - 1);
    cairo_stroke(cr);
    PaintKit::glassShine(cr, kC, kC, kR, 1.0);
    sink.picture(dir + name + ".png", body);

    // A ring of coloured sparks that turns around the ball.
    Canvas ring(104, 104);
    cairo_t* rc = ring.cr();
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30 * kPi / 180;
        const double x = 52 + 44 * std::cos(a), y = 52 + 44 * std::sin(a);
        PaintKit::glossyBall(rc, x, y, i % 2 ? 3 : 4.5, Palette::bubble(i / 2), {0.9, 1.0, 1.0, false});
    }
    PaintKit::glint(rc, 52 + 44, 52, 8, 0.9);
    PaintKit::glint(rc, 52 - 44, 52, 8, 0.9);
    sink.picture(dir + name + "_ring.png", ring);
    BubbleArt::drawGlow(sink, dir + name + "_glow.png", Rgb::hex(0xFFFFFF), 730);
    BubbleArt::drawBurst(sink, dir + name + "_burst.png", Rgb::hex(0xFF5AC8), 731);

    Armature armature(name);
    BubbleRig rig(armature, {dir + name + ".png", dir + name + "_glow.png", dir + name + "_burst.png"});
    rig.addOverlay("ring", {{dir + name + "_ring.png"}});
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
