/*
 * Paints the pictures of the coin screens with cairo and hands them to the sink. A picture starts
 * on a fresh Canvas, is layered from back to front (shadow, outline, fill, gloss, icon) and goes
 * to the sink under its file name. Pictures share no state, so the four steps of generate could
 * run in another order. File names and pixel sizes are a contract with ShopLayout, which builds
 * the same names and places widgets by the same size constants; a change on one side has to be
 * made on the other.
 */
#include "tools/assetgen/ShopArtwork.h"
#include "tools/assetgen/FontArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include <algorithm>
#include <array>
#include <vector>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;

// Choices for paintIcon. They travel as a plain int because pill is declared in the header, where
// this file-local enum is not visible. A value outside the list draws nothing.
enum Icon { kNoIcon = 0, kPlayIcon = 1, kGiftIcon = 2, kCoinIcon = 3 };

const Rgb kIndigo = Rgb::hex(0x3A2A9E);
const Rgb kGreen = Rgb::hex(0x34C24A);
const Rgb kRed = Rgb::hex(0xF0364A);

// Draws the blurred shadow of a rounded plate, 5 pixels lower than the plate itself. It goes on
// the same canvas, so call it before painting the plate. The canvas needs spare room below: with
// the panels' inset of 8 the shadow shape ends 3 pixels above the bottom edge before the blur
// spreads it.
void shadowOf(const Canvas& canvas, double x, double y, double w, double h, double r) {
    PaintKit::blurred(canvas, 5, 0.5, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.04, 0.02, 0.12);
        PaintKit::roundedRect(cr, x, y + 5, w, h, r);
        cairo_fill(cr);
    });
}

// A gold coin with a raised rim and a star struck in its middle.
void paintCoin(cairo_t* cr, double cx, double cy, double r) {
    // Three stacked discs: the outline at r, the rim at r - 1.5 and the face at 0.76 r. For the
    // small coin r is 18, so the face is about 13.7 and the star's points reach about 8.5.
    cairo_save(cr);
    PaintKit::circle(cr, cx, cy, r);
    Palette::outline().set(cr);
    cairo_fill(cr);
    PaintKit::circle(cr, cx, cy, r - 1.5);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    Rgb::hex(0xFFF2A8).stop(rim, 0);
    Rgb::hex(0xFFC63A).stop(rim, 0.45);
    Rgb::hex(0xC87A10).stop(rim, 1);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    // The context holds its own reference to the current source, so dropping ours here leaks
    // nothing and leaves drawing unaffected.
    cairo_pattern_destroy(rim);
    const double face = r * 0.76;
    PaintKit::circle(cr, cx, cy, face);
    // Runs from lower right to upper left, opposite to the rim's gradient. The rim is bright where
    // the face is dark, which makes the face look sunk into the coin.
    cairo_pattern_t* body = cairo_pattern_create_linear(cx + face, cy + face, cx - face, cy - face);
    Rgb::hex(0xFFE070).stop(body, 0);
    Rgb::hex(0xF2A620).stop(body, 1);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    PaintKit::star(cr, cx, cy, 5, face * 0.62, face * 0.28);
    Rgb::hex(0xFFF6C8).set(cr, 0.95);
    // Keeps the star's path so that the stroke below can trace the same outline.
    cairo_fill_preserve(cr);
    // The floor of 1 matters for small coins: at r = 18 the pen would be 0.9, while the reward
    // coin at r = 42 gets 2.1.
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    Rgb::hex(0xB86A08).set(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    PaintKit::glint(cr, cx - r * 0.45, cy - r * 0.45, r * 0.45, 0.8);
}

// White strokes with a dark rim: the cross of Close, the plus of the add mark.
void strokes(cairo_t* cr, const std::vector<std::array<double, 4>>& lines, double pen) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // All dark lines are stroked first and all white ones after. Finishing one line before the
    // next would lay the second line's dark rim across the first one's white where they cross. The
    // path is rebuilt in each pass because cairo_stroke consumes it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (const auto& l : lines) {
            cairo_move_to(cr, l[0], l[1]);
            cairo_line_to(cr, l[2], l[3]);
        }
        // The extra 5 shows as a rim of 2.5 on either side of the white line.
        cairo_set_line_width(cr, pass == 0 ? pen + 5 : pen);
        if (pass == 0) {
            Palette::outline().set(cr, 0.9);
        } else {
            cairo_set_source_rgb(cr, 1, 1, 1);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Draws an icon centred on (cx, cy), with size acting as a radius: the coin uses it directly as
// its radius, while the gift box is 1.6 times as wide as size.
void paintIcon(cairo_t* cr, int icon, double cx, double cy, double size) {
    switch (icon) {
    case kPlayIcon: {
        HudArt::paintCandy(cr, cx, cy, size, Rgb::hex(0xFFFFFF).darker(0.05), 2);
        // The triangle reaches 0.5 to the right but just 0.3 to the left, so its centre of gravity
        // falls close to cx and it looks centred in the ball.
        cairo_move_to(cr, cx - size * 0.3, cy - size * 0.45);
        cairo_line_to(cr, cx + size * 0.5, cy);
        cairo_line_to(cr, cx - size * 0.3, cy + size * 0.45);
        cairo_close_path(cr);
        Rgb::hex(0x1E8A30).set(cr);
        cairo_fill(cr);
        break;
    }
    case kGiftIcon: {
        const double w = size * 1.6, h = size * 1.2;
        // The box is pushed down by 0.2 of size to leave room for the bow, whose loops sit across
        // its top edge. The ribbon further down uses the same offset and the inner box's height,
        // so it leaves the dark outline uncovered.
        PaintKit::roundedRect(cr, cx - w / 2, cy - h / 2 + size * 0.2, w, h, 6);
        Palette::outline().set(cr);
        cairo_fill(cr);
        PaintKit::roundedRect(cr, cx - w / 2 + 2, cy - h / 2 + size * 0.2 + 2, w - 4, h - 4, 5);
        Rgb::hex(0xFF5AA0).set(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - size * 0.14, cy - h / 2 + size * 0.2 + 2, size * 0.28, h - 4);
        Palette::gold().set(cr);
        cairo_fill(cr);
        PaintKit::ellipse(cr, cx - size * 0.32, cy - h / 2 + size * 0.05, size * 0.32, size * 0.2, -20);
        PaintKit::ellipse(cr, cx + size * 0.32, cy - h / 2 + size * 0.05, size * 0.32, size * 0.2, 20);
        Palette::gold().set(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        break;
    }
    case kCoinIcon:
        paintCoin(cr, cx, cy, size);
        break;
    default: break;
    }
}

// A big rounded panel: gold rim, indigo well, a lighter band for the title.
void panel(AssetSink& sink, const char* name, ShopArtwork::Size size, double titleBand) {
    // The names w and h are ints, but inset and r are doubles, so the layout sums below are done
    // in floating point.
    const auto [w, h] = size;
    Canvas canvas(w, h);
    const double inset = 8, r = 40;
    shadowOf(canvas, inset, inset, w - 2 * inset, h - 2 * inset, r);
    cairo_t* cr = canvas.cr();
    HudArt::paintPlate(cr, inset, inset, w - 2 * inset, h - 2 * inset, r, kIndigo, Palette::gold());
    // The title band across the top of the well.
    cairo_save(cr);
    // Clips to the well, 6 pixels inside the plate with a radius smaller by the same 6, so the
    // corners stay concentric. The band, its gold line and the stars can then be drawn carelessly
    // wide without covering the rim.
    PaintKit::roundedRect(cr, inset + 6, inset + 6, w - 2 * inset - 12, h - 2 * inset - 12, r - 6);
    cairo_clip(cr);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, inset, 0, inset + titleBand);
    Rgb::hex(0xB04AE0).stop(band, 0);
    Rgb::hex(0x7A34C8).stop(band, 1);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, 0, w, inset + titleBand);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_set_line_width(cr, 3);
    Palette::gold().set(cr, 0.9);
    cairo_move_to(cr, 0, inset + titleBand);
    cairo_line_to(cr, w, inset + titleBand);
    cairo_stroke(cr);
    // Faint stars in the well.
    for (int i = 0; i < 14; ++i) {
        // A fixed scatter made by wrapping multiples, so each run gives the same picture. On the
        // 640 x 800 shop panel the first star lands at x = 164.9 + 30 = 194.9 and y = 118 + 510.9
        // + 20 = 648.9. Both divisors must stay positive: a panel has to be wider than 60 and
        // taller than its title band plus 60.
        const double x = std::fmod(97.0 * (i + 1) * 1.7, w - 60) + 30;
        const double y = inset + titleBand + std::fmod(131.0 * (i + 3) * 1.3, h - titleBand - 60) + 20;
        PaintKit::star(cr, x, y, 4, 6 + (i % 3) * 2, 2);
        // Size and opacity cycle together, from 6 at 0.07 to 10 at 0.13, so bigger stars are also
        // brighter.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.07 + 0.03 * (i % 3));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    sink.picture(ShopArtwork::path(name), canvas);
}

} // namespace

void ShopArtwork::pill(AssetSink& sink, const std::string& name, Size size, const Rgb& colour, bool disabled, int icon) {
    const int looks = disabled ? 3 : 2;
    // Look 0 is normal, 1 pressed and 2 disabled. Disabled comes last so that leaving it out just
    // shortens the loop.
    for (int look = 0; look < looks; ++look) {
        const auto [w, h] = size;
        Canvas canvas(w, h);
        // The radius is half the body's height, giving fully round ends. The 6 taken off the
        // height leaves room for the pressed shift and the shadow: on the 66 high buy button the
        // body is 52 high and r is 26.
        const double inset = 4, r = (h - 2 * inset - 6) / 2.0;
        // Pressed moves the body down 3 pixels and, on the next line, drops its shadow, so it
        // seems to sink. On the buy button it spans 7 to 59 instead of 4 to 56.
        const double x = inset, y = inset + (look == 1 ? 3 : 0), bw = w - 2 * inset, bh = h - 2 * inset - 6;
        if (look != 1) shadowOf(canvas, x, y, bw, bh, r);
        cairo_t* cr = canvas.cr();
        const Rgb body = look == 2 ? Rgb::hex(0x8A8A9A) : (look == 1 ? colour.darker(0.2) : colour);
        PaintKit::roundedRect(cr, x, y, bw, bh, r);
        Palette::outline().set(cr);
        cairo_fill(cr);
        PaintKit::roundedRect(cr, x + 2, y + 2, bw - 4, bh - 4, r - 2);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + bh);
        body.lighter(0.35).stop(fill, 0);
        body.stop(fill, 0.5);
        body.darker(0.25).stop(fill, 1);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        // Gloss over the upper half.
        PaintKit::roundedRect(cr, x + 8, y + 5, bw - 16, bh * 0.42, r * 0.7);
        cairo_set_source_rgba(cr, 1, 1, 1, look == 2 ? 0.18 : 0.32);
        cairo_fill(cr);
        // The icon sits in the round left end. On the buy button its centre is x = 4 + 26 + 6 = 36
        // and its size about 16, so a coin ends near x = 52; the price label in ShopLayout is
        // shifted right to clear it.
        if (icon != kNoIcon) paintIcon(cr, icon, x + r + 6, y + bh / 2, r * 0.62);
        // These endings must match the names ShopLayout asks for: a plain name, "_down" and
        // "_off".
        const char* suffix = look == 0 ? ".png" : (look == 1 ? "_down.png" : "_off.png");
        sink.picture(path((name + suffix).c_str()), canvas);
    }
}

void ShopArtwork::panels(AssetSink& sink) {
    panel(sink, "shop_panel.png", kShopPanel, 110);
    panel(sink, "offer_panel.png", kOfferPanel, 110);
    {
        const auto [w, h] = kCard;
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        HudArt::paintPlate(cr, 3, 3, w - 6, h - 6, 24, Rgb::hex(0x5B47D6), Rgb::hex(0xB8A8FF));
        // A soft light behind the option's picture.
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, 100, 6, w / 2.0, 100, 80);
        // The glow fades to zero opacity exactly at the radius of the circle filled below, so no
        // edge shows. With w / 2 = 92 and a radius of 80 it stays inside the card.
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.45);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
        cairo_set_source(cr, glow);
        PaintKit::circle(cr, w / 2.0, 100, 80);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        sink.picture(path("card.png"), canvas);
    }
    {
        const auto [w, h] = kPurse;
        Canvas canvas(w, h);
        HudArt::paintPlate(canvas.cr(), 2, 2, w - 4, h - 4, (h - 4) / 2.0, Rgb::hex(0x20165A), Palette::gold());
        sink.picture(path("purse.png"), canvas);
    }
}

void ShopArtwork::buttons(AssetSink& sink) {
    pill(sink, "buy", kBuyButton, kGreen, true, kCoinIcon);
    pill(sink, "coins", kCoinsButton, Rgb::hex(0xFF9A1E), true, kPlayIcon);
    pill(sink, "video", kWideButton, kGreen, true, kPlayIcon);
    pill(sink, "offer", kWideButton, Rgb::hex(0x31A4FF), true, kGiftIcon);
    for (int pressed = 0; pressed < 2; ++pressed) {
        const auto [w, h] = kCloseButton;
        Canvas canvas(w, h);
        // Pressed shrinks the button by 2 as well as darkening it: r is 36, then 34. The cross is
        // derived from r and shrinks along.
        const double c = w / 2.0, r = c - 6 - pressed * 2;
        PaintKit::dropShadow(canvas, c, c + 3, r, 0.4);
        HudArt::paintCandy(canvas.cr(), c, c, r, pressed ? kRed.darker(0.25) : kRed, 3.5);
        const double d = r * 0.34;
        strokes(canvas.cr(), {{c - d, c - d, c + d, c + d}, {c - d, c + d, c + d, c - d}}, r * 0.22);
        sink.picture(path(pressed ? "close_down.png" : "close.png"), canvas);
    }
    {
        const auto [w, h] = kAddMark;
        Canvas canvas(w, h);
        const double c = w / 2.0, r = c - 2;
        HudArt::paintCandy(canvas.cr(), c, c, r, kRed, 2);
        const double d = r * 0.45;
        strokes(canvas.cr(), {{c - d, c, c + d, c}, {c, c - d, c, c + d}}, r * 0.26);
        sink.picture(path("add.png"), canvas);
    }
}

void ShopArtwork::coins(AssetSink& sink) {
    const auto [w, h] = kSmallCoin;
    Canvas canvas(w, h);
    paintCoin(canvas.cr(), w / 2.0, h / 2.0, w / 2.0 - 2);
    sink.picture(path("coin_small.png"), canvas);
    // Digits must stay in this order, since a number label finds its cell by counting from '0'.
    // The cell size is shared with the atlas labels in ShopLayout.
    FontArt::charMap(sink, kPriceFont, kPriceWidth, kPriceHeight, "0123456789",
                     FontArt::styleFor(kPriceHeight, {1, 1, 1}, Rgb::hex(0xFFF0C0), Palette::outline()));
}

void ShopArtwork::reward(AssetSink& sink) {
    const std::string dir = kRewardDir;
    {
        const auto [w, h] = kRewardPlate;
        Canvas canvas(w, h);
        const double inset = 8, r = 34;
        shadowOf(canvas, inset, inset, w - 2 * inset, h - 2 * inset, r);
        cairo_t* cr = canvas.cr();
        HudArt::paintPlate(cr, inset, inset, w - 2 * inset, h - 2 * inset, r, Rgb::hex(0x6A2AB8), Palette::gold());
        // Rays of light from behind the coin.
        cairo_save(cr);
        PaintKit::roundedRect(cr, inset + 6, inset + 6, w - 2 * inset - 12, h - 2 * inset - 12, r - 6);
        cairo_clip(cr);
        // The rays start left of the middle, at (110, 75) on the 380 x 150 plate.
        const double cx = w / 2.0 - 80, cy = h / 2.0;
        for (int i = 0; i < 12; ++i) {
            // Rays start every 30 degrees and are about 13 wide, leaving gaps of about 17. Their
            // length of 300 passes the farthest corner of the clip, about 263 away, so no ray ends
            // in view.
            const double a0 = i * 2 * kPi / 12, a1 = a0 + kPi / 14;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 300 * std::cos(a0), cy + 300 * std::sin(a0));
            cairo_line_to(cr, cx + 300 * std::cos(a1), cy + 300 * std::sin(a1));
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 0.9, 0.5, 0.12);
        // The twelve rays are filled as one path, so the faint light has the same strength in
        // each.
        cairo_fill(cr);
        cairo_restore(cr);
        sink.picture(dir + "coins_reward_bottom.png", canvas);
    }
    {
        const auto [w, h] = kRewardCoin;
        Canvas canvas(w, h);
        PaintKit::dropShadow(canvas, w / 2.0, h / 2.0 + 3, w / 2.0 - 8, 0.4);
        paintCoin(canvas.cr(), w / 2.0, h / 2.0, w / 2.0 - 6);
        sink.picture(dir + "coins.png", canvas);
    }
    // The '+' has to be the eleventh cell: ':' follows '9' in ASCII, so it is 10 places after '0'.
    FontArt::charMap(sink, dir + "coins_font.png", kRewardDigitWidth, kRewardDigitHeight, "0123456789+",
                     FontArt::styleFor(kRewardDigitHeight, Rgb::hex(0xFFFCE2), Rgb::hex(0xFFB020), Rgb::hex(0x3E1052)));
}

void ShopArtwork::generate(AssetSink& sink) {
    panels(sink);
    buttons(sink);
    coins(sink);
    reward(sink);
}

} // namespace assetgen
