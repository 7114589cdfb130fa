/*
 * Paints the parts of two animated armatures and a few still pictures, and describes how the
 * armatures move. Part pictures go to the sink first and bones then refer to them by path, so both
 * uses of a path have to agree. Movements hold keyframes per bone, counted from where the bone
 * rests, and a display index decides whether a bone is seen: -1 hides it, 0 shows its one picture.
 * The finished armature goes to the sink last.
 */
#include "tools/assetgen/ScreenEffectArt.h"
#include "tools/assetgen/Armature.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;

BoneDisplay shown(const std::string& path) { return BoneDisplay{path, 0.5, 0.5}; }

// A ribboned present: body, lid and bow in two colours.
void paintBoxBody(cairo_t* cr, double w, double h, const Rgb& paper, const Rgb& ribbon) {
    // The inset of 6 leaves room for the 4 pixel outline, which reaches 2 pixels beyond the shape.
    PaintKit::roundedRect(cr, 6, 6, w - 12, h - 12, 12);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    paper.lighter(0.25).stop(body, 0);
    paper.darker(0.2).stop(body, 1);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 4);
    Palette::outline().set(cr);
    cairo_stroke(cr);
    // The band ends where the outline's inner edge is, so the outline stays whole above and below
    // it: for h = 150 it covers y 8 to 142.
    cairo_rectangle(cr, w / 2 - 14, 8, 28, h - 16);
    ribbon.set(cr);
    cairo_fill(cr);
}

void paintBow(cairo_t* cr, double cx, double cy, const Rgb& ribbon) {
    for (int side = -1; side <= 1; side += 2) {
        // side is -1, then 1, which flips both the offset and the tilt, so the two loops mirror
        // each other. Each reaches a little past the middle, and the knot painted last covers the
        // join.
        PaintKit::ellipse(cr, cx + side * 26, cy, 28, 18, side * 20);
        ribbon.set(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        Palette::outline().set(cr);
        cairo_stroke(cr);
    }
    PaintKit::circle(cr, cx, cy, 12);
    ribbon.darker(0.2).set(cr);
    cairo_fill(cr);
}

} // namespace

void ScreenEffectArt::generate(AssetSink& sink) {
    giftBox(sink);
    prizes(sink);
    whirl(sink);
}

void ScreenEffectArt::giftBox(AssetSink& sink) {
    const std::string dir = "tx_effect/tx_libaohe1/";
    const Rgb paper = Rgb::hex(0xE8452E), ribbon = Palette::gold();
    {
        Canvas box(200, 150);
        paintBoxBody(box.cr(), 200, 150, paper, ribbon);
        sink.picture(dir + "box.png", box);
        Canvas lid(230, 80);
        cairo_t* cr = lid.cr();
        PaintKit::roundedRect(cr, 6, 20, 218, 54, 12);
        paper.lighter(0.1).set(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        // 101 to 129 is 28 pixels round the lid's middle at 115, the same width as the band on the
        // box, so the ribbon seems to run on from one to the other.
        cairo_rectangle(cr, 101, 22, 28, 50);
        ribbon.set(cr);
        cairo_fill(cr);
        paintBow(cr, 115, 18, ribbon);
        sink.picture(dir + "lid.png", lid);
        Canvas spark(48, 48);
        PaintKit::glint(spark.cr(), 24, 24, 22, 1.0);
        sink.picture(dir + "spark.png", spark);
        Canvas glow(260, 260);
        cairo_pattern_t* light = cairo_pattern_create_radial(130, 130, 10, 130, 130, 128);
        cairo_pattern_add_color_stop_rgba(light, 0, 1, 0.95, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(light, 1, 1, 0.8, 0.3, 0);
        cairo_set_source(glow.cr(), light);
        cairo_paint(glow.cr());
        cairo_pattern_destroy(light);
        sink.picture(dir + "glow.png", glow);
    }
    Armature armature("tx_libaohe1");
    armature.addBone("glow", {shown(dir + "glow.png")}, 0).displayIndex = -1;
    armature.addBone("box", {shown(dir + "box.png")}, 1);
    // 75 is half the height of the box picture, so the lid's middle rests on the box's upper edge.
    // Moves in the keyframes are added to this, as move(0, 0) puts the lid back.
    armature.addBone("lid", {shown(dir + "lid.png")}, 2).y = 75;
    const double sparkAngles[6] = {0, 60, 120, 180, 240, 300};
    for (int i = 0; i < 6; ++i) {
        // Like the glow, the sparks start hidden; a movement that wants them has to begin their
        // track with display index 0.
        armature.addBone("spark" + std::to_string(i), {shown(dir + "spark.png")}, 3 + i).displayIndex = -1;
    }
    // Closed: the box breathes and its lid hops.
    Movement& still = armature.addMovement("tx_libaohe_Static", 40, true);
    // Frame 40 repeats the rest pose, so the loop closes without a jump. At frame 10 the squash to
    // 0.94 lowers the box's top by 75 * 0.06 = 4.5 pixels, and the lid's move of -4 follows it
    // down before the hop.
    still.track("box", {Keyframe::rest(0), Keyframe(10).scale(1.06, 0.94), Keyframe(20).scale(1), Keyframe(40).scale(1)})
        .track("lid", {Keyframe::rest(0), Keyframe(10).move(0, -4), Keyframe(20).move(0, 10).turn(-6), Keyframe(28).move(0, 0).turn(0),
                       Keyframe(40).move(0, 0)});
    // Opening: the lid flies off, a flash and sparks burst out, the box fades.
    Movement& burst = armature.addMovement("tx_libaohe_Lizi", 30, false);
    // Plays once. Every part ends at alpha 0, the lid by frame 20 and the others at frame 30, so
    // nothing is left standing when it stops.
    burst.track("lid", {Keyframe::rest(0), Keyframe(8).move(40, 120).turn(30), Keyframe(20).move(90, 200).turn(70).alpha(0)})
        .track("box", {Keyframe::rest(0), Keyframe(6).scale(1.15, 0.85), Keyframe(14).scale(1.1).alpha(160), Keyframe(30).scale(1.3).alpha(0)})
        .track("glow", {Keyframe::rest(0, 0).scale(0.2), Keyframe(8).scale(1.4), Keyframe(30).scale(1.8).alpha(0)});
    for (int i = 0; i < 6; ++i) {
        // The sparks leave along rays 60 degrees apart, 170 pixels out by frame 18, then more
        // slowly to 210 while they shrink and fade. For i = 1 that is about (85, 147), then (105,
        // 182).
        const double a = sparkAngles[i] * kPi / 180;
        burst.track("spark" + std::to_string(i),
                    {Keyframe::rest(0, 0).scale(0.4), Keyframe(18).move(std::cos(a) * 170, std::sin(a) * 170).scale(1.2).turn(90),
                     Keyframe(30).move(std::cos(a) * 210, std::sin(a) * 210).scale(0.3).alpha(0)});
    }
    // On a prize: a sparkle turns in its corner.
    Movement& shine = armature.addMovement("tx_libaohe_Shuaxin", 36, true);
    // Index -1 switches box and lid off, so the sparkle is shown alone. From frame 24 to 36 it
    // holds still at its smallest, a pause before the next turn.
    shine.track("box", {Keyframe::rest(0, -1)}).track("lid", {Keyframe::rest(0, -1)})
        .track("spark0", {Keyframe::rest(0, 0).scale(0.3), Keyframe(12).scale(1.1).turn(90), Keyframe(24).scale(0.3).turn(180),
                          Keyframe(36).scale(0.3).turn(180)});
    sink.armature(armature);
}

// Each row of the table gives a file, its text and the index into Palette::bubble for the ball; a
// further prize needs only a further row.
void ScreenEffectArt::prizes(AssetSink& sink) {
    const struct {
        const char* path;
        const char* text;
        int colour;
    } prizes[] = {{"other/add_one.png", "+1", 2}, {"other/add_three.png", "+3", 3}, {"other/add_five.png", "+5", 0}};
    for (const auto& prize : prizes) {
        Canvas canvas(260, 150);
        cairo_t* cr = canvas.cr();
        HudArt::paintPlate(cr, 8, 20, 244, 112, 50, Rgb::hex(0x2A1D7A), Palette::gold());
        // Centred 4 pixels below the ball, so it shows beneath it; drawn after the ball it would
        // darken it.
        PaintKit::dropShadow(canvas, 70, 80, 40);
        PaintKit::glossyBall(cr, 70, 76, 40, Palette::bubble(prize.colour));
        LetterStyle style;
        style.pen = 11;
        style.outline = 4;
        style.top = {1, 1, 1};
        style.bottom = Rgb::hex(0xFFE6A0);
        Lettering::draw(canvas, Lettering::line(prize.text, 170, 76, 56, 8, 0), style);
        sink.picture(prize.path, canvas);
    }
}

void ScreenEffectArt::whirl(AssetSink& sink) {
    const std::string dir = "tx_effect/UILevel_whirl/";
    Canvas ring(170, 170);
    cairo_t* cr = ring.cr();
    PaintKit::blurred(ring, 6, 1.0, [&](cairo_t* gc) {
        cairo_set_line_width(gc, 12);
        cairo_set_source_rgba(gc, 1, 0.9, 0.3, 0.9);
        PaintKit::circle(gc, 85, 85, 68);
        cairo_stroke(gc);
    });
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The arcs start at 0, 120 and 240 degrees. Each covers 1.2 radians, about 69 degrees, and
        // leaves a gap of about 51 before the next.
        const double a0 = i * 2 * kPi / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 85, 85, 68, a0, a0 + 1.2);
        cairo_set_line_width(cr, 7);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 1);
        cairo_stroke(cr);
        // Sits on the arc's end point, worked out from the same centre, radius and end angle as
        // the arc above, so a change to one has to be made in both.
        PaintKit::glint(cr, 85 + std::cos(a0 + 1.2) * 68, 85 + std::sin(a0 + 1.2) * 68, 14, 1.0);
    }
    sink.picture(dir + "whirl.png", ring);
    Armature armature("UILevel_whirl");
    armature.addBone("ring", {shown(dir + "whirl.png")}, 0);
    Movement& add = armature.addMovement("UILevel_whirl_add", 60, true);
    // A full turn with the scale back at 1 looks the same as frame 0, so the loop shows no seam.
    add.track("ring", {Keyframe::rest(0), Keyframe(30).turn(180).scale(1.05), Keyframe(60).turn(360).scale(1)});
    sink.armature(armature);
}

} // namespace assetgen
