/*
 * Paints the menu pictures with cairo and hands the finished ones to the AssetSink under fixed
 * paths. MenuArt::generate runs six steps that share nothing but the sink; a step makes a Canvas
 * for a picture, paints it from back to front and passes it on. The helpers in the unnamed
 * namespace do the repeated work: paintSky for the backgrounds, paintSlab for the wide buttons,
 * paintSymbol for the signs on round buttons. Picture sizes come mostly from the constants in
 * MenuArt, so a size changed there moves the art that is measured from it, while offsets written
 * as plain numbers stay put.
 */
#include "tools/assetgen/MenuArt.h"
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/FontArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
// The header knows nothing of this enum, so MenuArt::roundButton takes the symbol as an int and
// paintSymbol switches on it. A new sign needs a value here and a case there; a value without a
// case paints nothing.
enum Symbol { kBack, kHeart, kShare, kNote, kSpeaker, kShapes, kCross, kPlus, kCoin, kPlay, kGear };

// A sky of two colours with out-of-focus bubbles drifting in it.
void paintSky(const Canvas& canvas, const Rgb& top, const Rgb& bottom, unsigned seed) {
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, canvas.height());
    top.stop(sky, 0);
    top.mix(bottom, 0.5).stop(sky, 0.5);
    bottom.stop(sky, 1);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to a pattern that is its source, so ours can be dropped
    // as soon as the painting is done.
    cairo_pattern_destroy(sky);
    // The glow is placed in fixed pixels for a canvas 720 wide, where x = 360 is the middle. It
    // fades from 0.28 at radius 40 to nothing at 900, so the bottom corners of a 1280 high canvas,
    // about 1138 away, get none of it.
    cairo_pattern_t* light = cairo_pattern_create_radial(360, 200, 40, 360, 200, 900);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // One noise stream feeds both the blurred bubbles and the sharp ones. Adding, removing or
    // reordering a draw in the first loop therefore also moves and resizes the nine bubbles in
    // front.
    SeededNoise noise(seed);
    PaintKit::blurred(canvas, 5, 1.0, [&](cairo_t* bc) {
        for (int i = 0; i < 40; ++i) {
            const double x = noise.range(0, canvas.width()), y = noise.range(0, canvas.height());
            const double r = noise.range(10, 46);
            // The cast cuts the drawn number down to a palette index, so 3.7 picks colour 3. The
            // second draw is the opacity.
            Palette::bubble(static_cast<int>(noise.range(0, Palette::kColourCount))).lighter(0.5).set(bc, noise.range(0.1, 0.25));
            PaintKit::circle(bc, x, y, r);
            cairo_fill(bc);
        }
    });
    // A few sharp bubbles in front.
    for (int i = 0; i < 9; ++i) {
        // The side margin equals the largest radius drawn below, 30, so a sharp bubble is not cut
        // by the left or right edge. Colours here go round the palette in order instead of being
        // drawn.
        const double x = noise.range(30, canvas.width() - 30), y = noise.range(60, canvas.height() - 60);
        PaintKit::glossyBall(cr, x, y, noise.range(14, 30), Palette::bubble(i % Palette::kColourCount),
                             {0.9, 0.55, 1.6, true});
    }
}

// Paints the current path and uses it up: the fill keeps the path so that the rim can follow the
// same shape, and the stroke then clears it for the next one. The rim is 2.5 units wide whatever
// the symbol's size, and alpha changes the fill but not the rim. Line width and source stay
// changed afterwards, so callers set their own before stroking.
void fillWhite(cairo_t* cr, double alpha = 1.0) {
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Palette::outline().set(cr, 0.85);
    cairo_stroke(cr);
}

// Leaves a closed path for the caller to fill. It runs from the tip at 0.75 s below the centre up
// the left side to the notch at 0.35 s above it, and back down the mirrored right side. The
// control points lie 1.3 s out, but the curve itself reaches only about 0.73 s to either side.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.75);
    cairo_curve_to(cr, cx - s * 1.3, cy - s * 0.1, cx - s * 0.6, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 1.0, cx + s * 1.3, cy - s * 0.1, cx, cy + s * 0.75);
    cairo_close_path(cr);
}

void paintSymbol(cairo_t* cr, int symbol, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (symbol) {
    case kBack:
        cairo_move_to(cr, cx - s * 0.7, cy);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.65);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.7, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.7, cy + s * 0.25);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.25);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.65);
        cairo_close_path(cr);
        fillWhite(cr);
        break;
    case kHeart:
        heart(cr, cx, cy + s * 0.05, s * 0.8);
        fillWhite(cr);
        break;
    case kShare: {
        const double pts[3][2] = {{cx + s * 0.45, cy - s * 0.5}, {cx - s * 0.45, cy}, {cx + s * 0.45, cy + s * 0.5}};
        cairo_set_line_width(cr, s * 0.16);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        cairo_line_to(cr, pts[1][0], pts[1][1]);
        cairo_line_to(cr, pts[2][0], pts[2][1]);
        cairo_stroke(cr);
        // The discs come after the links and cover their ends. At s = 33 a link is about 5.3 wide
        // and a disc about 7.9 in radius.
        for (const auto& p : pts) {
            PaintKit::circle(cr, p[0], p[1], s * 0.24);
            fillWhite(cr);
        }
        break;
    }
    case kNote:
        cairo_rectangle(cr, cx + s * 0.1, cy - s * 0.7, s * 0.16, s * 1.1);
        fillWhite(cr);
        cairo_move_to(cr, cx + s * 0.2, cy - s * 0.7);
        cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.6, cx + s * 0.7, cy - s * 0.3, cx + s * 0.55, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.25, cy - s * 0.35);
        cairo_close_path(cr);
        fillWhite(cr);
        // The head is painted last so that it lies over the foot of the stem.
        PaintKit::ellipse(cr, cx - s * 0.1, cy + s * 0.45, s * 0.34, s * 0.25, -20);
        fillWhite(cr);
        break;
    case kShapes:
        // The colour-blind switch: the shapes that stand for colours.
        cairo_move_to(cr, cx - s * 0.45, cy - s * 0.75);
        cairo_line_to(cr, cx - s * 0.05, cy - s * 0.05);
        cairo_line_to(cr, cx - s * 0.85, cy - s * 0.05);
        cairo_close_path(cr);
        fillWhite(cr);
        PaintKit::circle(cr, cx + s * 0.42, cy - s * 0.4, s * 0.36);
        fillWhite(cr);
        cairo_rectangle(cr, cx - s * 0.36, cy + s * 0.12, s * 0.68, s * 0.62);
        fillWhite(cr);
        break;
    case kSpeaker:
        cairo_move_to(cr, cx - s * 0.7, cy - s * 0.25);
        cairo_line_to(cr, cx - s * 0.35, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.1, cy - s * 0.65);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.65);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.25);
        cairo_line_to(cr, cx - s * 0.7, cy + s * 0.25);
        cairo_close_path(cr);
        fillWhite(cr);
        cairo_set_line_width(cr, s * 0.12);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Two sound waves as open arcs round the mouth of the cone, 0.8 radians or about 46
        // degrees up and down. At s = 23.1, the size on the switches, their radii are about 8 and
        // 14. The new sub-path keeps an arc from being joined to an earlier point by a line.
        for (double r : {0.35, 0.6}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.1, cy, s * r, -0.8, 0.8);
            cairo_stroke(cr);
        }
        break;
    case kCross:
    case kPlus: {
        // Cross and plus are the same two bars at right angles; the cross merely starts at 45
        // degrees, giving 45 and 135 instead of 0 and 90.
        const double a = symbol == kCross ? kPi / 4 : 0;
        for (int i = 0; i < 2; ++i) {
            const double angle = a + i * kPi / 2;
            const double dx = std::cos(angle) * s * 0.6, dy = std::sin(angle) * s * 0.6;
            cairo_move_to(cr, cx - dx, cy - dy);
            cairo_line_to(cr, cx + dx, cy + dy);
        }
        // Both bars are in one path, stroked wide and dark and then narrower in white. The
        // difference leaves a rim of (0.34 - 0.22) / 2 = 0.06 s on each side, and no dark line
        // crosses the middle, as it would if the bars were finished one after the other.
        cairo_set_line_width(cr, s * 0.34);
        Palette::outline().set(cr, 0.85);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.22);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
        break;
    }
    case kCoin:
        // The coin brings its own colours, so it does not go through fillWhite.
        HudArt::paintCandy(cr, cx, cy, s * 0.75, Palette::gold(), 2);
        PaintKit::star(cr, cx, cy, 5, s * 0.38, s * 0.17);
        Rgb::hex(0xC97A00).set(cr);
        cairo_fill(cr);
        break;
    case kGear: {
        // A cog of eight teeth round a hole: the settings.
        const int teeth = 8;
        // Sixteen steps of 22.5 degrees, even ones at the outer radius and odd ones at the inner.
        // The line to the start of a step joins it to the end of the step before at the other
        // radius, which makes the straight flank of a tooth.
        for (int i = 0; i < teeth * 2; ++i) {
            const double a0 = kPi * i / teeth, a1 = kPi * (i + 1) / teeth;
            const double r = i % 2 == 0 ? s * 0.78 : s * 0.56;
            if (i == 0) cairo_move_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
            cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
            cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
        }
        cairo_close_path(cr);
        // Without a new sub-path a line would run from the cog's outline to the hole.
        cairo_new_sub_path(cr);
        // The hole runs against the direction of the outline, so under cairo's default winding
        // rule the two cancel and the middle stays empty. Drawn the same way round it would be
        // filled in. Since both contours are in one path, fillWhite also rims the hole.
        cairo_arc_negative(cr, cx, cy, s * 0.24, 2 * kPi, 0);
        cairo_close_path(cr);
        fillWhite(cr);
        break;
    }
    case kPlay:
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.6);
        cairo_line_to(cr, cx + s * 0.65, cy);
        cairo_line_to(cr, cx - s * 0.4, cy + s * 0.6);
        cairo_close_path(cr);
        fillWhite(cr);
        break;
    default: break;
    }
    cairo_restore(cr);
}

// A rounded glossy slab: dark rim, colour body lit from the top, gloss band.
void paintSlab(const Canvas& canvas, double x, double y, double w, double h, double r, const Rgb& colour) {
    cairo_t* cr = canvas.cr();
    // The shadow reaches down to y + h while the slab above it ends at y + h - 4, so it shows
    // along the foot. Callers must count those 4 pixels as part of h.
    PaintKit::blurred(canvas, 4, 0.45, [&](cairo_t* sc) {
        PaintKit::roundedRect(sc, x + 2, y + 6, w - 4, h - 6, r);
        cairo_set_source_rgb(sc, 0.05, 0.03, 0.15);
        cairo_fill(sc);
    });
    PaintKit::roundedRect(cr, x, y, w, h - 4, r);
    Palette::outline().set(cr);
    cairo_fill(cr);
    // The colour is inset by 3 on every side of the dark shape, and that border is the rim. The
    // radius shrinks by the same 3 to keep the rim even round the corners.
    PaintKit::roundedRect(cr, x + 3, y + 3, w - 6, h - 10, r - 3);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    colour.lighter(0.35).stop(body, 0);
    colour.stop(body, 0.5);
    colour.darker(0.3).stop(body, 1);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The gloss covers 0.4 of the height of the colour body. Its corner radius is held at 2 or
    // more, which takes effect for slabs with r below 8.
    PaintKit::roundedRect(cr, x + 10, y + 7, w - 20, (h - 10) * 0.4, (r - 6) > 2 ? r - 6 : 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.32);
    cairo_fill(cr);
}

} // namespace

// The steps do not depend on each other, so their order decides only the order in which pictures
// reach the sink. LayoutWidget::write is declared to skip a layout whose pictures were not written
// this run, so this has to come before layouts that name them.
void MenuArt::generate(AssetSink& sink) {
    backgrounds(sink);
    loading(sink);
    levelButtons(sink);
    fonts(sink);
    buttons(sink);
    panels(sink);
}

void MenuArt::backgrounds(AssetSink& sink) {
    {
        Canvas canvas(720, 1280);
        // JPEG holds no transparency, which suits a sky that covers the whole canvas. The two
        // backgrounds use different seeds and so get different bubbles.
        paintSky(canvas, Rgb::hex(0x3B7BE0), Rgb::hex(0xA6E3FF), 1301);
        sink.jpeg("other/bg_main.jpg", canvas, 88);
    }
    {
        Canvas canvas(720, 1280);
        paintSky(canvas, Rgb::hex(0x2F8F8A), Rgb::hex(0x9BE0B8), 1302);
        sink.jpeg("other/bg_level.jpg", canvas, 88);
    }
    // The title plaque of the main menu: a row of bubbles under the name,
    // which the menu's layout writes on it.
    Canvas title(kTitle.width, kTitle.height);
    paintTitlePlaque(title);
    sink.picture(path("title.png"), title);
}

// Shared by the menu's title picture and the loading title, so a change here shows in both. The
// canvas is expected to be kTitle in size, as the positions are plain numbers.
void MenuArt::paintTitlePlaque(const Canvas& title) {
    cairo_t* cr = title.cr();
    for (int i = 0; i < 6; ++i) {
        const double x = 70 + i * 92;
        PaintKit::dropShadow(title, x, 170, 40);
        // Centres are 92 apart and the balls 84 across, which leaves 8 between neighbours
        // sideways. They alternate between y = 160 and 174. The plate ends at y = 130 and is
        // painted afterwards, so it covers the top 12 pixels of the higher balls, while the lower
        // ones start just below it.
        PaintKit::glossyBall(cr, x, 160 + (i % 2) * 14, 42, Palette::bubble(i));
    }
    HudArt::paintPlate(cr, 40, 20, 520, 110, 40, Rgb::hex(0x3A2AA0), Palette::gold());
}

void MenuArt::loading(AssetSink& sink) {
    Canvas caption(kCaption.width, kCaption.height);
    cairo_t* cr = caption.cr();
    HudArt::paintPlate(cr, 4, 4, kCaption.width - 8, kCaption.height - 8, 30, Rgb::hex(0x20305A), Rgb::hex(0xB8C8E8));
    for (int i = 0; i < 5; ++i) {
        // Five balls at x = 130 to 290, so the middle one sits at 210, half the caption's width.
        // The radii run 9, 10.5, 12, 10.5, 9.
        PaintKit::glossyBall(cr, 130 + i * 40, kCaption.height / 2.0, 12 - std::abs(i - 2) * 1.5, Palette::bubble(i));
    }
    sink.picture("other/loading.png", caption);

    // A ring of bubbles, brightest at the head: it turns while loading.
    Canvas spinner(110, 110);
    // Balls 45 degrees apart on a circle of radius 38, growing from 8 to 13.6. The largest reaches
    // 51.6 from the centre, within the 55 available, so the ring is not clipped. As y points down,
    // rising angles go clockwise, and the last and largest ball leads when the picture turns that
    // way.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        PaintKit::glossyBall(spinner.cr(), 55 + std::cos(a) * 38, 55 + std::sin(a) * 38, 8 + i * 0.8,
                             Palette::bubble(i % Palette::kColourCount), {0.9, 0.35 + i * 0.08, 1.4, true});
    }
    sink.picture("other/load_imge.png", spinner);

    // The game's name while it loads: the menu's plaque with the name painted on.
    Canvas name(kTitle.width, kTitle.height);
    paintTitlePlaque(name);
    LetterStyle letters;
    letters.pen = 13;
    letters.outline = 4;
    letters.top = Rgb::hex(0xFFF3C4);
    letters.bottom = Rgb::hex(0xFFC94A);
    letters.shadowDrop = 3;
    // The line is centred on y = 75, the middle of the plate that spans 20 to 130. With pen 13 and
    // outline 4 the letters reach 10.5 beyond their skeletons, making them 83 tall. That is also
    // why the gap of 12 is less than two reaches: neighbouring rims overlap, and Lettering::draw
    // merges them by painting rims first.
    Lettering::draw(name, Lettering::line("VOROD", kTitle.width / 2.0, 75, 62, 12, 0), letters);
    sink.picture("other/loading_title.png", name);
}

void MenuArt::levelButtons(AssetSink& sink) {
    const Size b = kLevelButton;
    {
        Canvas canvas(b.width, b.height);
        // With these insets the slab's dark rim stays 4 pixels from each edge of the canvas, and
        // the 4 at the bottom hold its shadow.
        paintSlab(canvas, 4, 4, b.width - 8, b.height - 4, 40, Rgb::hex(0xFF9A3C));
        // The number sits in a round well at the left.
        HudArt::paintCandy(canvas.cr(), b.width * 0.155, b.height * 0.5, 52, Rgb::hex(0xE8452E), 4);
        HudArt::paintPlate(canvas.cr(), b.width * 0.3, b.height * 0.28, b.width * 0.3, b.height * 0.42, 18,
                           Rgb::hex(0x7A2E08), Rgb::hex(0xFFE2A0));
        sink.picture("other/level_unlock.png", canvas);
    }
    {
        Canvas canvas(b.width, b.height);
        paintSlab(canvas, 4, 4, b.width - 8, b.height - 4, 40, Rgb::hex(0x7E8AA0));
        cairo_t* cr = canvas.cr();
        // A padlock in the well.
        HudArt::paintCandy(cr, b.width * 0.155, b.height * 0.5, 52, Rgb::hex(0x4A5468), 4);
        // Same centre as the number well of the unlocked button, so the padlock takes the number's
        // place.
        const double cx = b.width * 0.155, cy = b.height * 0.5;
        cairo_set_line_width(cr, 9);
        Palette::outline().set(cr);
        // From pi to 2 pi is the upper half of the circle, because y points down. Stroking it 9
        // wide in dark and then 5 wide in gold leaves a rim of 2 on both sides.
        cairo_arc(cr, cx, cy - 6, 17, kPi, 2 * kPi);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 5);
        Palette::gold().set(cr);
        cairo_arc(cr, cx, cy - 6, 17, kPi, 2 * kPi);
        cairo_stroke(cr);
        // The body starts at cy - 8, above the shackle's ends at cy - 6, and hides them; it must
        // be painted after the shackle.
        PaintKit::roundedRect(cr, cx - 26, cy - 8, 52, 40, 8);
        Palette::gold().set(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        PaintKit::circle(cr, cx, cy + 10, 6);
        Palette::outline().set(cr);
        cairo_fill(cr);
        sink.picture("other/level_lock.png", canvas);
    }
    const Size s = kLevelStar;
    // Mind the counter: pass 0 paints the golden star into level_star1.png, and pass 1 the dark
    // translucent one with a pale edge into level_star2.png.
    for (int lit = 0; lit < 2; ++lit) {
        Canvas canvas(s.width, s.height);
        cairo_t* cr = canvas.cr();
        if (lit == 0) {
            HudArt::paintGoldStar(cr, s.width / 2.0, s.height / 2.0 + 1, s.width * 0.46);
        } else {
            PaintKit::star(cr, s.width / 2.0, s.height / 2.0 + 1, 5, s.width * 0.46, s.width * 0.2);
            cairo_set_source_rgba(cr, 0.1, 0.08, 0.25, 0.55);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            cairo_stroke(cr);
        }
        sink.picture(lit == 0 ? "other/level_star1.png" : "other/level_star2.png", canvas);
    }
}

void MenuArt::fonts(AssetSink& sink) {
    const std::string digits = "0123456789";
    const Rgb white = {1, 1, 1};
    // Both level fonts use the same cell size, so a label can change from one to the other without
    // new measures. The digits stay in rising order from '0', as the cells are counted from there:
    // '7' is the eighth.
    FontArt::charMap(sink, "UI/UI/font/font_level.png", kLevelFontWidth, kLevelFontHeight, digits,
                     FontArt::styleFor(kLevelFontHeight, white, Rgb::hex(0xFFE9B0), Rgb::hex(0x5A1A04)));
    FontArt::charMap(sink, "UI/UI/font/font_leve2_03.png", kLevelFontWidth, kLevelFontHeight, digits,
                     FontArt::styleFor(kLevelFontHeight, Rgb::hex(0xFFF6D0), Palette::gold(), Rgb::hex(0x4A1E00)));
    FontArt::charMap(sink, kCoinFont, kCoinFontWidth, kCoinFontHeight, digits,
                     FontArt::styleFor(kCoinFontHeight, white, Rgb::hex(0xFFE6A0), Palette::outline()));
}

// Writes two pictures, name.png and name_down.png, which differ in the body colour alone. The
// radius is half the height of the slab's rim, giving fully round ends: at a height of 108 the rim
// is 100 tall and the radius 50.
void MenuArt::pillButton(AssetSink& sink, const std::string& name, Size size, const Rgb& colour) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas canvas(size.width, size.height);
        paintSlab(canvas, 4, 4, size.width - 8, size.height - 4, (size.height - 8) / 2.0,
                  pressed ? colour.darker(0.18) : colour);
        sink.picture(path((name + (pressed ? "_down.png" : ".png")).c_str()), canvas);
    }
}

// The size has to be square, since half the width serves as the centre both ways. At 120 the disc
// has radius 56 and its shadow, 4 lower with radius 54, ends at 118, still inside the canvas. In
// the pressed copy the disc darkens and the symbol stays white.
void MenuArt::roundButton(AssetSink& sink, const std::string& name, Size size, const Rgb& colour, int symbol) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas canvas(size.width, size.height);
        const double c = size.width / 2.0;
        PaintKit::dropShadow(canvas, c, c + 4, c - 6);
        HudArt::paintCandy(canvas.cr(), c, c, c - 4, pressed ? colour.darker(0.18) : colour, 3);
        paintSymbol(canvas.cr(), symbol, c, c, c * 0.55);
        sink.picture(path((name + (pressed ? "_down.png" : ".png")).c_str()), canvas);
    }
}

void MenuArt::buttons(AssetSink& sink) {
    pillButton(sink, "btn_play", kWideButton, Rgb::hex(0x3CC85A));
    pillButton(sink, "btn_start", kWideButton, Rgb::hex(0x3CC85A));
    pillButton(sink, "btn_gift_play", kWideButton, Rgb::hex(0xFF8A24));
    roundButton(sink, "btn_like", kRoundButton, Rgb::hex(0xF0506E), kHeart);
    roundButton(sink, "btn_share", kRoundButton, Rgb::hex(0x3E9BF0), kShare);
    roundButton(sink, "btn_back", kSmallButton, Rgb::hex(0xFF8A24), kBack);
    roundButton(sink, "btn_close", kSmallButton, Rgb::hex(0xE8452E), kCross);
    roundButton(sink, "btn_free_coins", kSmallButton, Rgb::hex(0x9A5CF0), kPlay);
    roundButton(sink, "btn_settings", kSmallButton, Rgb::hex(0x6E7F95), kGear);
    // This size and the next are not among the constants of MenuArt, so a change here has to be
    // carried by hand to whatever places these two buttons.
    roundButton(sink, "btn_add", Size{48, 48}, Rgb::hex(0x3CC85A), kPlus);
    roundButton(sink, "skill_buy", Size{56, 56}, Rgb::hex(0x3CC85A), kPlus);
    // The sound and colour-blind switches: the sign, and a red bar over it
    // while switched off.
    const struct {
        const char* name;
        int symbol;
    } switches[] = {{"check_music", kNote}, {"check_sound", kSpeaker}, {"check_colourblind", kShapes}};
    for (const auto& entry : switches) {
        Canvas on(kSmallButton.width, kSmallButton.height);
        const double c = kSmallButton.width / 2.0;
        HudArt::paintCandy(on.cr(), c, c, c - 4, Rgb::hex(0x3E9BF0), 3);
        paintSymbol(on.cr(), entry.symbol, c, c, c * 0.55);
        sink.picture(path((std::string(entry.name) + ".png").c_str()), on);
        // The off picture holds just the bar on a clear canvas of the same size, so it can be laid
        // straight over the sign. Used as the cross of LayoutWidget::checkBox, which shows while
        // selected, it makes selected mean switched off.
        Canvas off(kSmallButton.width, kSmallButton.height);
        cairo_t* cr = off.cr();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, c * 0.45, c * 0.45);
        cairo_line_to(cr, c * 1.55, c * 1.55);
        // The bar runs corner to corner from 18.9 to 65.1 on the 84 pixel canvas. The path is kept
        // between the strokes, and widths 14 and 9 leave a dark edge of 2.5.
        cairo_set_line_width(cr, 14);
        Palette::outline().set(cr);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 9);
        Rgb::hex(0xF03A3A).set(cr);
        cairo_stroke(cr);
        sink.picture(path((std::string(entry.name) + "_off.png").c_str()), off);
    }
}

void MenuArt::panels(AssetSink& sink) {
    {
        Canvas bar(kTopBar.width, kTopBar.height);
        cairo_t* cr = bar.cr();
        cairo_pattern_t* glass = cairo_pattern_create_linear(0, 0, 0, kTopBar.height);
        Rgb::hex(0x4D3AC0).stop(glass, 0);
        Rgb::hex(0x2A1D7A).stop(glass, 1);
        cairo_rectangle(cr, 0, 0, kTopBar.width, kTopBar.height - 10);
        cairo_set_source(cr, glass);
        cairo_fill(cr);
        cairo_pattern_destroy(glass);
        // The gold stripe covers y = 108 to 114 and overlaps the glass, which ends at 110, so no
        // gap shows between them. The last 6 rows stay clear.
        cairo_rectangle(cr, 0, kTopBar.height - 12, kTopBar.width, 6);
        Palette::gold().set(cr);
        cairo_fill(cr);
        sink.picture(path("top_bar.png"), bar);
    }
    {
        Canvas plate(kCoinPlate.width, kCoinPlate.height);
        HudArt::paintPlate(plate.cr(), 30, 8, kCoinPlate.width - 34, kCoinPlate.height - 16, 24, Rgb::hex(0x20184A),
                           Palette::gold());
        // Painted after the plate so that the coin lies over its left end: the plate starts at x =
        // 30, and at s = 40 the coin's disc of radius 30 covers x = 4 to 64.
        paintSymbol(plate.cr(), kCoin, 34, kCoinPlate.height / 2.0, 40);
        sink.picture(path("coin_plate.png"), plate);
    }
    const struct {
        const char* name;
        Size size;
        Rgb body;
    } dialogPanels[] = {{"dialog_panel.png", kDialogPanel, Rgb::hex(0xFFF1D6)}, {"gift_panel.png", kGiftPanel, Rgb::hex(0xFFE7EE)}};
    // The two panels share frame and ribbon and differ in height and body colour. The ribbon is
    // measured from the top, y = 24 to 110, so a title sits at the same height in both.
    for (const auto& entry : dialogPanels) {
        Canvas canvas(entry.size.width, entry.size.height);
        cairo_t* cr = canvas.cr();
        // The shadow ends 8 pixels above the canvas's foot and the plate 14 above it, so 6 pixels
        // of shadow show below the panel, softened by the blur.
        PaintKit::blurred(canvas, 8, 0.5, [&](cairo_t* sc) {
            PaintKit::roundedRect(sc, 14, 20, entry.size.width - 28, entry.size.height - 28, 46);
            cairo_set_source_rgb(sc, 0, 0, 0);
            cairo_fill(sc);
        });
        HudArt::paintPlate(cr, 10, 10, entry.size.width - 20, entry.size.height - 24, 46, entry.body, Rgb::hex(0xFF9A3C));
        // The ribbon the title sits on.
        PaintKit::roundedRect(cr, 90, 24, entry.size.width - 180, 86, 30);
        Rgb::hex(0xE8452E).set(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        sink.picture(path(entry.name), canvas);
    }
    {
        Canvas slot(kBoostSlot.width, kBoostSlot.height);
        HudArt::paintPlate(slot.cr(), 4, 4, kBoostSlot.width - 8, kBoostSlot.height - 8, 30, Rgb::hex(0x6A3A9A),
                           Rgb::hex(0xD8C8F0));
        sink.picture(path("boost_slot.png"), slot);
        Canvas stock(kStockPlate.width, kStockPlate.height);
        HudArt::paintPlate(stock.cr(), 2, 2, kStockPlate.width - 4, kStockPlate.height - 4, 16, Rgb::hex(0xC02840),
                           Rgb::hex(0xFFE0E0));
        sink.picture(path("stock_plate.png"), stock);
        Canvas goal(140, 140);
        // A radius of 64 about the middle of 140 leaves 6 pixels clear all round.
        HudArt::paintCandy(goal.cr(), 70, 70, 64, Rgb::hex(0xFFFFFF), 3);
        sink.picture(path("goal_well.png"), goal);
    }
}

} // namespace assetgen
