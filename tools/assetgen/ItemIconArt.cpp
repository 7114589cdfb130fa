/*
 * Paints square icon pictures with transparent margins and hands each to the sink under a name
 * built from one shared path pattern. Every painter starts its own canvas, layers shapes from back
 * to front and passes the canvas on as its last step, so later strokes cover earlier ones and no
 * painter depends on another's result. The board-like icons borrow the shot and fur ball painters,
 * passing look structures with larger measurements, while the boosts share one routine that puts a
 * sign on a glossy ball.
 */
#include "tools/assetgen/ItemIconArt.h"
#include "tools/assetgen/FurBallArt.h"
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SkillBallArt.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
// Centre of the square canvas on both axes, 104 / 2.0 = 52; the floating divisor keeps a half
// pixel should the size ever become odd.
constexpr double kC = ItemIconArt::kSize / 2.0;

// The HUD layout spells out the same paths as literals, for example "UI/UI/item/item_caiqiu.png",
// so a changed prefix or name must be changed there too.
std::string iconPath(const char* name) { return std::string("UI/UI/item/item_") + name + ".png"; }

} // namespace

void ItemIconArt::bomb(AssetSink& sink) {
    Canvas canvas(kSize, kSize);
    // The fuse leans up to the left, clear of the stock badge on the icon's
    // top right corner.
    const double bx = 56, by = 60, br = 34;
    PaintKit::dropShadow(canvas, bx, by + 3, br, 0.4);
    cairo_t* cr = canvas.cr();
    PaintKit::glossyBall(cr, bx, by, br, Rgb::hex(0x3A3D52), {0.85, 1.0, 2.8, true});
    // Cairo angles grow clockwise with y pointing down, so -125 degrees points up and to the left.
    // At 32 from the ball's centre, 2 inside its edge, the cap lands near (37.7, 33.8) and
    // overlaps the ball without a gap.
    const double capA = -125 * kPi / 180;
    const double capX = bx + (br - 2) * std::cos(capA), capY = by + (br - 2) * std::sin(capA);
    SkillBallArt::paintBombCap(cr, capX, capY, capA,
                               {.width = 18, .height = 11, .top = 6, .corner = 2.5, .shine = {0.94, 0.94, 0.97}, .pen = 2});
    // The tip falls near (22.6, 16.8). Fuse, glow, star and hot core all use this point, so moving
    // it moves the whole spark; keep room for the star towards the canvas edge.
    const double tipX = capX - 15, tipY = capY - 17;
    cairo_move_to(cr, capX - 3, capY - 5);
    cairo_curve_to(cr, capX - 7, capY - 12, capX - 15, capY - 9, tipX, tipY);
    // Takes no points of its own: it works on the path just laid on this context, so the curve
    // must come directly before it.
    SkillBallArt::strokeFuse(cr, 4.4, 1.8);
    // The soft glow goes down before the star and the pale dot, which would otherwise be hazed
    // over by it.
    PaintKit::blurred(canvas, 5, 1.0, [&](cairo_t* gc) {
        cairo_set_source_rgba(gc, 1, 0.55, 0.1, 1);
        PaintKit::circle(gc, tipX, tipY, 9);
        cairo_fill(gc);
    });
    cairo_set_source_rgba(cr, 1, 0.85, 0.3, 1);
    PaintKit::star(cr, tipX, tipY, 8, 13, 4.5);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 1);
    PaintKit::circle(cr, tipX, tipY, 4);
    cairo_fill(cr);
    sink.picture(iconPath("zhadan"), canvas);
}

void ItemIconArt::fireball(AssetSink& sink) {
    Canvas canvas(kSize, kSize);
    const double r = 32;
    // The shot's fireball, drawn bigger.
    const SkillBallArt::FireLook look{.flameBlur = 5,
                                      .outerReach = 16,
                                      .middleReach = 14,
                                      .innerReach = 8,
                                      .middleGreen = 0.52,
                                      .lightDx = 7,
                                      .lightDy = 8,
                                      .streakPen = 3.2,
                                      .streakRadius = 10,
                                      .streakStep = 8,
                                      .rimPen = 2.4,
                                      .rimInset = 1.2,
                                      .shine = 0.55};
    // Flames first, then the core over their inner part; both need the same centre, radius and
    // look to line up.
    SkillBallArt::paintFlameRing(canvas, kC, kC, r, 1700, look);
    SkillBallArt::paintFireCore(canvas.cr(), kC, kC, r, look);
    sink.picture(iconPath("fireball"), canvas);
}

void ItemIconArt::colourBall(AssetSink& sink) {
    Canvas canvas(kSize, kSize);
    const double r = 36;
    // The shot's rainbow ball, drawn bigger.
    const SkillBallArt::RainbowLook look{
        .shadowDrop = 3, .wedgeBlur = 8, .wedgeReach = 10, .lightDx = 12, .lightDy = 14, .rimWidth = 2.6, .rimInset = 1.2};
    SkillBallArt::paintRainbowBall(canvas, kC, kC, r, look);
    cairo_t* cr = canvas.cr();
    SkillBallArt::paintSparkRing(cr, kC, kC, 45, 15);
    // Both glints are centred about 51 to 53 from the middle, outside the ball's radius of 36, in
    // opposite corners.
    PaintKit::glint(cr, kC + 40, kC - 32, 9, 0.95);
    PaintKit::glint(cr, kC - 40, kC + 34, 7, 0.8);
    sink.picture(iconPath("caiqiu"), canvas);
}

void ItemIconArt::furBall(AssetSink& sink) {
    Canvas canvas(kSize, kSize);
    // The red fur ball of the board, drawn bigger with bolder cheeks.
    const FurBallArt::FurLook look = {
        .body = 32,
        .shadowDrop = 4,
        .tuftsPerLayer = 90,
        .tuftMin = 7,
        .tuftMax = 12,
        .penMin = 2.0,
        .penMax = 3.2,
        .lightDx = 12,
        .lightDy = 14,
        .lightReach = 12,
        .cheekColour = {1, 0.55, 0.6},
        .cheekAlpha = 0.55,
        .cheek = {17, 10, 5.5, 3.6},
        .smilePen = 2.2,
        .smileDrop = 7,
        .smileRadius = 5,
        .eye = {11, -5, 8, 9},
        .eyePen = 2,
        .pupil = {1.5, 1.2, 4.4, 5.4},
        .catchLight = {-1.6, -1, 1.8, 1.8},
    };
    FurBallArt::paintFurBody(canvas, kC, kC, Rgb::hex(0xF8404F), 1720, look);
    // The eyes go over the finished fur and share its look and centre, so they stay in place when
    // the measurements change.
    FurBallArt::paintOpenEyes(canvas.cr(), kC, kC, look);
    sink.picture(iconPath("maoqiu"), canvas);
}

// The name only picks the output file; the sign is the text painted on the ball. The lettering's
// lower colour is derived from the ball's, so a new boost needs just one colour.
void ItemIconArt::signBall(AssetSink& sink, const char* name, const Rgb& colour, const char* sign) {
    Canvas canvas(kSize, kSize);
    const double r = 38;
    PaintKit::dropShadow(canvas, kC, kC + 3, r, 0.36);
    PaintKit::glossyBall(canvas.cr(), kC, kC, r, colour, {0.6, 1.0, 2.6, true});
    LetterStyle style;
    style.pen = 8.5;
    style.outline = 3;
    style.bottom = colour.lighter(0.7);
    style.shadowDrop = 2;
    Lettering::draw(canvas, Lettering::line(sign, kC, kC + 2, 30, 1.5, 0), style);
    // Drawn last, at (30, 28), about 33 from the centre and so still on the ball of radius 38.
    PaintKit::glint(canvas.cr(), kC - 22, kC - 24, 8, 0.85);
    sink.picture(iconPath(name), canvas);
}

void ItemIconArt::generate(AssetSink& sink) {
    bomb(sink);
    fireball(sink);
    colourBall(sink);
    furBall(sink);
    signBall(sink, "add5", Palette::bubble(2), "+5");
    signBall(sink, "double", Rgb::hex(0xFFB21E), "x2");
}

} // namespace assetgen
