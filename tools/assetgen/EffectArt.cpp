/*
 * Paints the pictures of each effect with cairo, stores them in the effect's own folder and then
 * describes an armature that animates them. Each method follows the same path: canvases to the
 * sink, bones that name those pictures, movements with a track of keyframes per bone, and the
 * armature to the sink last. The picture paths and movement names are built from the effect's
 * name, so a change to it carries through. The effects share no state and can be generated in any
 * order. Canvas y grows downwards, while a keyframe's move counts y upwards.
 */
#include "tools/assetgen/EffectArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;

// The result ends in a slash, so a file name can be appended directly.
std::string folder(const std::string& name) { return "tx_effect/" + name + "/"; }

// A jagged bolt from (x0, y0) to (x1, y1) with a few side branches.
void boltPath(cairo_t* cr, SeededNoise& noise, double x0, double y0, double x1, double y1, int segments, double jag,
              std::vector<std::pair<double, double>>* points = nullptr) {
    // Only lays the path; the caller strokes it. The two ends must be different points, because
    // the normal used for the jag is divided by their distance.
    cairo_move_to(cr, x0, y0);
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len, ny = dx / len;
    for (int i = 1; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        // Inner points are pushed sideways along the normal by up to jag either way. The last one
        // gets no offset, so the bolt ends exactly at its target.
        const double off = i == segments ? 0 : noise.range(-jag, jag);
        const double x = x0 + dx * t + nx * off, y = y0 + dy * t + ny * off;
        cairo_line_to(cr, x, y);
        // Collects the corner points without the start, so 26 segments give 26 points, the last
        // being the end. The list is appended to, never cleared here.
        if (points) points->emplace_back(x, y);
    }
}

void strokeBolt(const Canvas& canvas, unsigned seed, double x0, double y0, double x1, double y1) {
    std::vector<std::pair<double, double>> trunk;
    auto draw = [&](cairo_t* cr, double width, bool withBranches) {
        // Each pass starts the noise again from the same seed. That makes the glow, the body and
        // the core follow the same jagged line; one generator shared by the passes would give
        // three different bolts.
        SeededNoise noise(seed);
        // Without this the second pass would add its points behind those of the first and grow
        // branches from both sets.
        trunk.clear();
        boltPath(cr, noise, x0, y0, x1, y1, 26, 18, &trunk);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        if (!withBranches) return;
        // With 26 trunk points the branches start at indices 3, 7, 11, 15 and 19, which keeps them
        // away from both ends.
        for (size_t i = 3; i + 3 < trunk.size(); i += 4) {
            const auto [bx, by] = trunk[i];
            const double dir = noise.unit() < 0.5 ? -1 : 1;
            // Branches run 30 to 70 towards larger x and 25 to 55 up or down, so they lean forward
            // on a bolt drawn from left to right.
            boltPath(cr, noise, bx, by, bx + noise.range(30, 70), by + dir * noise.range(25, 55), 5, 8);
            // The trunk was already stroked, which emptied the path, so the thinner width applies
            // to the branch alone.
            cairo_set_line_width(cr, width * 0.5);
            cairo_stroke(cr);
        }
    };
    cairo_set_line_join(canvas.cr(), CAIRO_LINE_JOIN_ROUND);
    // Three passes from wide to narrow: a blurred blue glow 14 wide, a pale body of 5 and a white
    // core of 2. The blurred pass draws through the context it is handed, so the round joins are
    // set again on that one.
    PaintKit::blurred(canvas, 10, 1.0, [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0.55, 0.75, 1, 1);
        draw(cr, 14, true);
    });
    cairo_set_source_rgba(canvas.cr(), 0.8, 0.92, 1, 1);
    draw(canvas.cr(), 5, true);
    cairo_set_source_rgba(canvas.cr(), 1, 1, 1, 1);
    draw(canvas.cr(), 2, true);
}

void paintCoinFace(cairo_t* cr, double cx, double cy, double r) {
    PaintKit::circle(cr, cx, cy, r);
    // The gradient's inner circle is shifted up and left of the centre, so the coin looks lit from
    // that side; the glint at the end sits on the same side.
    cairo_pattern_t* gold = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, 1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.96, 0.62);
    cairo_pattern_add_color_stop_rgb(gold, 0.6, 1, 0.76, 0.14);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.82, 0.5, 0.04);
    cairo_set_source(cr, gold);
    // Keeps the circle's path for the dark outline stroked below. The context holds its own
    // reference to the pattern, so the pattern can be released right after.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 2);
    Rgb::hex(0x7A3E00).set(cr);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.6, 0.32, 0, 0.7);
    // The inner details scale with the radius: for r 21 the engraved ring has a radius of about
    // 15.5 and the star reaches 10.5. The line widths stay fixed.
    PaintKit::circle(cr, cx, cy, r * 0.74);
    cairo_stroke(cr);
    PaintKit::star(cr, cx, cy + 1, 5, r * 0.5, r * 0.22);
    Rgb::hex(0xD98A0A).set(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
    cairo_stroke(cr);
    PaintKit::glint(cr, cx - r * 0.45, cy - r * 0.45, r * 0.35, 0.9);
}

// Pins the picture's centre to the bone, so scaling and turning happen around the middle. The
// canvases are composed around their centres for this reason.
BoneDisplay shown(const std::string& path) { return BoneDisplay{path, 0.5, 0.5}; }

} // namespace

void EffectArt::tube(AssetSink& sink) {
    const std::string name = "tx_tube";
    const std::string dir = folder(name);
    // Light rising from the jar's mouth: the picture's centre is the mouth,
    // the column fades out upwards and the mouth glows softly under it.
    Canvas glow(160, 120);
    PaintKit::blurred(glow, 8, 1.0, [&](cairo_t* cr) {
        // The column is 112 wide at the mouth, y 60, and narrows to 60 wide at y 4.
        cairo_move_to(cr, 80 - 56, 60);
        cairo_curve_to(cr, 80 - 50, 40, 80 - 38, 14, 80 - 30, 4);
        cairo_line_to(cr, 80 + 30, 4);
        cairo_curve_to(cr, 80 + 38, 14, 80 + 50, 40, 80 + 56, 60);
        cairo_close_path(cr);
        // Runs from the mouth up to the top, against the canvas's y, so stop 0 is the bright end
        // and stop 1 is fully transparent.
        cairo_pattern_t* column = cairo_pattern_create_linear(0, 60, 0, 4);
        cairo_pattern_add_color_stop_rgba(column, 0, 0.75, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(column, 0.45, 0.6, 0.92, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(column, 1, 0.6, 0.92, 1, 0);
        cairo_set_source(cr, column);
        cairo_fill(cr);
        cairo_pattern_destroy(column);
        cairo_pattern_t* mouth = cairo_pattern_create_radial(80, 60, 2, 80, 60, 58);
        cairo_pattern_add_color_stop_rgba(mouth, 0, 0.9, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(mouth, 1, 0.6, 0.95, 1, 0);
        cairo_set_source(cr, mouth);
        // The round gradient is filled through a flat ellipse of 58 by 13, which turns it into a
        // pool of light lying in the mouth.
        PaintKit::ellipse(cr, 80, 60, 58, 13);
        cairo_fill(cr);
        cairo_pattern_destroy(mouth);
    });
    sink.picture(dir + "tube_glow.png", glow);
    // The mouth's rim of light: soft, brightest at the front.
    Canvas ring(140, 40);
    PaintKit::blurred(ring, 2, 1.0, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 0.7, 1, 1, 0.8);
        PaintKit::ellipse(cr, 70, 20, 58, 11);
        cairo_stroke(cr);
    });
    cairo_t* cr = ring.cr();
    // Spans the ellipse exactly, 20 - 11 to 20 + 11. The lower edge is the front of the rim and
    // gets alpha 0.95, the back only 0.25.
    cairo_pattern_t* front = cairo_pattern_create_linear(0, 9, 0, 31);
    cairo_pattern_add_color_stop_rgba(front, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(front, 1, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source(cr, front);
    PaintKit::ellipse(cr, 70, 20, 58, 11);
    cairo_stroke(cr);
    cairo_pattern_destroy(front);
    sink.picture(dir + "tube_ring.png", ring);
    // Motes of light that drift up when a bubble drops in: soft round specks
    // of a few sizes, a couple with a glint.
    Canvas sparks(120, 80);
    // The fixed seed keeps the specks in place from run to run. Each mote takes three draws, so an
    // extra draw would move every mote after it.
    SeededNoise noise(1000);
    for (int i = 0; i < 14; ++i) {
        const double x = noise.range(14, 106), y = noise.range(8, 72), r = noise.range(1.5, 4.2);
        cairo_pattern_t* mote = cairo_pattern_create_radial(x, y, 0, x, y, r * 2.2);
        cairo_pattern_add_color_stop_rgba(mote, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(mote, 0.35, 0.8, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(mote, 1, 0.6, 0.95, 1, 0);
        cairo_set_source(sparks.cr(), mote);
        PaintKit::circle(sparks.cr(), x, y, r * 2.2);
        cairo_fill(sparks.cr());
        cairo_pattern_destroy(mote);
        // Motes 0, 5 and 10 get the glint.
        if (i % 5 == 0) PaintKit::glint(sparks.cr(), x, y, r * 2.6, 0.8);
    }
    sink.picture(dir + "tube_sparks.png", sparks);

    Armature armature(name);
    armature.addBone("glow", {shown(dir + "tube_glow.png")}, 0);
    armature.addBone("ring", {shown(dir + "tube_ring.png")}, 1);
    // A display index of -1 shows nothing, so the sparks stay out of sight until a movement shows
    // them.
    armature.addBone("sparks", {shown(dir + "tube_sparks.png")}, 2).displayIndex = -1;
    Movement& idle = armature.addMovement(name + "_Static", 40, true);
    idle.durationTo = 4;
    // Frame 40 repeats frame 0, so the loop closes without a jump.
    idle.track("glow", {Keyframe::rest(0).alpha(150), Keyframe(20).alpha(255).scale(1.06, 1.1), Keyframe(40).alpha(150).scale(1)})
        .track("ring", {Keyframe::rest(0).alpha(200), Keyframe(20).alpha(255).scale(1.03), Keyframe(40).alpha(200).scale(1)})
        .track("sparks", {Keyframe::rest(0, -1)});
    Movement& emit = armature.addMovement(name + "_emit", 22, false);
    emit.tweenEasing = 2;
    // The burst ends where the idle loop begins: glow at alpha 150 and scale 1, ring at alpha 200
    // and scale 1, sparks faded out. Going back to idle is therefore seamless; change both
    // movements together.
    emit.track("glow", {Keyframe::rest(0).alpha(255).scale(1.15, 1.7), Keyframe(22).alpha(150).scale(1)})
        .track("ring", {Keyframe::rest(0).scale(0.9), Keyframe(5).scale(1.12), Keyframe(22).scale(1).alpha(200)})
        .track("sparks", {Keyframe::rest(0).move(0, -6).scale(0.7).alpha(0), Keyframe(4).move(0, 10).alpha(255),
                          Keyframe(22).move(0, 48).scale(1.1).alpha(0)});
    sink.armature(armature);
}

void EffectArt::lightball(AssetSink& sink) {
    const std::string name = "lightball";
    const std::string dir = folder(name);
    Canvas flash(112, 112);
    PaintKit::blurred(flash, 10, 1.0, [&](cairo_t* cr) {
        cairo_pattern_t* core = cairo_pattern_create_radial(56, 56, 2, 56, 56, 40);
        cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(core, 0.4, 1, 0.95, 0.7, 0.9);
        cairo_pattern_add_color_stop_rgba(core, 1, 1, 0.85, 0.4, 0);
        cairo_set_source(cr, core);
        PaintKit::circle(cr, 56, 56, 40);
        cairo_fill(cr);
        cairo_pattern_destroy(core);
    });
    cairo_set_source_rgba(flash.cr(), 1, 1, 1, 0.9);
    // Four thin points reaching 44 from the centre, turned by -90 degrees so that one points
    // straight up.
    PaintKit::star(flash.cr(), 56, 56, 4, 44, 5, -90);
    cairo_fill(flash.cr());
    sink.picture(dir + "lightball_flash.png", flash);
    Canvas ring(112, 112);
    PaintKit::blurred(ring, 3, 1.0, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 5);
        cairo_set_source_rgba(cr, 1, 0.95, 0.75, 1);
        PaintKit::circle(cr, 56, 56, 44);
        cairo_stroke(cr);
    });
    sink.picture(dir + "lightball_ring.png", ring);

    Armature armature(name);
    armature.addBone("ring", {shown(dir + "lightball_ring.png")}, 0);
    armature.addBone("flash", {shown(dir + "lightball_flash.png")}, 1);
    // The only movement here that carries the effect's bare name, without a suffix.
    Movement& m = armature.addMovement(name, 16, false);
    m.tweenEasing = 2;
    // The flash peaks at frame 4 and then turns and fades, while the ring spreads from 0.4 to 1.4.
    // Both end at alpha 0, so nothing is left on screen when the movement stops.
    m.track("flash", {Keyframe::rest(0).scale(0.3), Keyframe(4).scale(1.1).turn(20), Keyframe(16).scale(0.8).alpha(0).turn(45)})
        .track("ring", {Keyframe::rest(0).scale(0.4), Keyframe(16).scale(1.4).alpha(0)});
    sink.armature(armature);
}

void EffectArt::lightningEnd(AssetSink& sink) {
    const std::string name = "tx_shandianEnd";
    const std::string dir = folder(name);
    for (int i = 0; i < 2; ++i) {
        Canvas bolt(720, 160);
        // The two bolts differ in seed and in slope: the first runs from y 72 to 86, the second
        // from 90 to 68. Switching between them reads as flicker.
        strokeBolt(bolt, 1100 + i, 6, 80 + (i ? 10 : -8), 714, 80 + (i ? -12 : 6));
        sink.picture(dir + "shandian_bolt" + std::to_string(i + 1) + ".png", bolt);
    }
    Canvas flash(360, 80);
    PaintKit::blurred(flash, 18, 0.8, [&](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0.8, 0.9, 1, 1);
        PaintKit::ellipse(cr, 180, 40, 150, 18);
        cairo_fill(cr);
    });
    sink.picture(dir + "shandian_flash.png", flash);

    Armature armature(name);
    Bone& glowBone = armature.addBone("flash", {shown(dir + "shandian_flash.png")}, 0);
    // The flash is painted at half size, as it is only a blur, and doubled here: 360 by 80 becomes
    // 720 by 160, the size of the bolt pictures.
    glowBone.scaleX = 2;
    glowBone.scaleY = 2;
    // Two displays on one bone, so a keyframe can swap the picture by index: 0 is the first bolt,
    // 1 the second.
    armature.addBone("bolt", {shown(dir + "shandian_bolt1.png"), shown(dir + "shandian_bolt2.png")}, 1);
    Movement& m = armature.addMovement(name + "_Add", 28, false);
    std::vector<Keyframe> bolt = {Keyframe::rest(0).alpha(0).scale(1, 0.6)};
    // Swaps the bolt every two frames. Frame 2 shows index 1 at alpha 190, frame 4 index 0 at 255,
    // and so on until frame 16, which shows index 0 before the fade to frame 28.
    for (int f = 2; f <= 16; f += 2) bolt.push_back(Keyframe(f).show((f / 2) % 2).alpha(f % 4 == 0 ? 255 : 190).scale(1, 1));
    bolt.push_back(Keyframe(28).alpha(0).scale(1, 1.2));
    m.track("flash", {Keyframe::rest(0).alpha(0), Keyframe(3).alpha(255).scale(1.1), Keyframe(12).alpha(180), Keyframe(28).alpha(0).scale(1.3)})
        .track("bolt", bolt);
    sink.armature(armature);
}

void EffectArt::glowEnd(AssetSink& sink) {
    const std::string name = "tx_glowEnd";
    const std::string dir = folder(name);
    Canvas halo(200, 200);
    PaintKit::blurred(halo, 14, 1.0, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 22);
        cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.9);
        PaintKit::circle(cr, 100, 100, 66);
        cairo_stroke(cr);
    });
    sink.picture(dir + "glow_halo.png", halo);
    // Six rays, so a turn of 60 degrees brings them back where they started.
    Canvas rays(240, 240);
    PaintKit::blurred(rays, 5, 1.0, [&](cairo_t* cr) {
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            // Each ray is a triangle with its base 40 from the centre, 0.12 radians to either
            // side, and its tip at 116, just inside the 120 half width.
            cairo_move_to(cr, 120 + 40 * std::cos(a - 0.12), 120 + 40 * std::sin(a - 0.12));
            cairo_line_to(cr, 120 + 116 * std::cos(a), 120 + 116 * std::sin(a));
            cairo_line_to(cr, 120 + 40 * std::cos(a + 0.12), 120 + 40 * std::sin(a + 0.12));
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.7);
        cairo_fill(cr);
    });
    sink.picture(dir + "glow_rays.png", rays);

    Armature armature(name);
    armature.addBone("rays", {shown(dir + "glow_rays.png")}, 0);
    armature.addBone("halo", {shown(dir + "glow_halo.png")}, 1);
    // It runs for as long as the closing throw lasts; the level removes it.
    Movement& m = armature.addMovement(name + "_run", 60, true);
    // The loop jumps from 60 degrees back to 0, which can't be seen with six equal rays. With
    // another number of rays the turn must be 360 divided by that number. The halo pulses twice in
    // the same loop, at frames 15 and 45.
    m.track("rays", {Keyframe::rest(0).alpha(180), Keyframe(30).alpha(255), Keyframe(60).turn(60).alpha(180)})
        .track("halo", {Keyframe::rest(0).alpha(200), Keyframe(15).scale(1.08).alpha(255), Keyframe(30).scale(1).alpha(200),
                        Keyframe(45).scale(1.08).alpha(255), Keyframe(60).scale(1).alpha(200)});
    sink.armature(armature);
}

void EffectArt::coin(AssetSink& sink) {
    const std::string name = "tx_coin";
    const std::string dir = folder(name);
    Canvas face(52, 52);
    // The shadow's centre is 2 lower than the coin's, so it shows beneath the lower edge.
    PaintKit::dropShadow(face, 26, 27, 21, 0.3);
    paintCoinFace(face.cr(), 26, 25, 21);
    sink.picture(dir + "coin.png", face);
    Canvas twinkle(32, 32);
    PaintKit::glint(twinkle.cr(), 16, 16, 14, 1.0);
    sink.picture(dir + "coin_twinkle.png", twinkle);

    Armature armature(name);
    armature.addBone("coin", {shown(dir + "coin.png")}, 0);
    // The extra coins reuse the first coin's picture and start hidden; only the "_add" movement
    // shows them.
    armature.addBone("coin2", {shown(dir + "coin.png")}, 1).displayIndex = -1;
    armature.addBone("coin3", {shown(dir + "coin.png")}, 2).displayIndex = -1;
    armature.addBone("twinkle", {shown(dir + "coin_twinkle.png")}, 3).displayIndex = -1;
    auto hidden = [] { return std::vector<Keyframe>{Keyframe::rest(0, -1)}; };
    // A slow turn: the coin narrows to its edge and back.
    Movement& idle = armature.addMovement(name + "_Static", 40, true);
    idle.tweenEasing = 3;
    idle.durationTo = 4;
    // The coin is nearly edge-on at frame 10, full again at 20 and rests until 40. The twinkle
    // flashes between frames 24 and 34, while the coin faces front.
    idle.track("coin", {Keyframe::rest(0), Keyframe(10).scale(0.15, 1), Keyframe(20).scale(1, 1), Keyframe(40).scale(1, 1)})
        .track("coin2", hidden())
        .track("coin3", hidden())
        .track("twinkle", {Keyframe::rest(0).move(-8, 8).scale(0), Keyframe(24).scale(0), Keyframe(28).scale(1).turn(45), Keyframe(34).scale(0).turn(90)});
    Movement& fly = armature.addMovement(name + "_fly", 24, false);
    fly.tweenEasing = 1;
    // The coin climbs 130 in 24 frames, edge-on at 6 and 18 and facing front at 12, and fades out
    // at the end.
    fly.track("coin", {Keyframe::rest(0), Keyframe(6).move(0, 30).scale(0.3, 1.1), Keyframe(12).move(0, 60).scale(1.1),
                       Keyframe(18).move(0, 95).scale(0.3, 0.9), Keyframe(24).move(0, 130).scale(0.8).alpha(0)})
        .track("coin2", hidden())
        .track("coin3", hidden())
        .track("twinkle", {Keyframe::rest(0).scale(0.5), Keyframe(6).scale(1.2).turn(45), Keyframe(12).scale(0).turn(90)});
    // Coins bought: three coins leap out and a sparkle flashes.
    Movement& add = armature.addMovement(name + "_add", 30, false);
    add.tweenEasing = 2;
    // The coins leave one after another: the second is held at scale 0 until frame 3 and the third
    // until frame 5, so they peak at frames 8, 11 and 13. The twinkle peaks with the first coin,
    // at the same height of 50. All the coins are gone by frame 30.
    add.track("coin", {Keyframe::rest(0).scale(0), Keyframe(8).move(0, 50).scale(1.3), Keyframe(20).move(0, 40).scale(1), Keyframe(30).move(0, 40).alpha(0)})
        .track("coin2", {Keyframe::rest(0).scale(0), Keyframe(3).scale(0), Keyframe(11).move(-60, 30).scale(1.1), Keyframe(22).move(-70, 10).scale(0.9),
                         Keyframe(30).move(-72, 0).alpha(0)})
        .track("coin3", {Keyframe::rest(0).scale(0), Keyframe(5).scale(0), Keyframe(13).move(60, 34).scale(1.1), Keyframe(24).move(70, 12).scale(0.9),
                         Keyframe(30).move(72, 2).alpha(0)})
        .track("twinkle", {Keyframe::rest(0).move(0, 50).scale(0), Keyframe(8).scale(2.2).turn(45), Keyframe(16).scale(0).turn(90)});
    sink.armature(armature);
}

void EffectArt::generate(AssetSink& sink) {
    tube(sink);
    lightball(sink);
    lightningEnd(sink);
    glowEnd(sink);
    coin(sink);
}

} // namespace assetgen
