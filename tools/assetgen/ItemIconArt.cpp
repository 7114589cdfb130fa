#include "tools/assetgen/ItemIconArt.h"
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SeededNoise.h"
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = PaintKit::kPi;
constexpr double kC = ItemIconArt::kSize / 2.0;

std::string iconPath(const char* name) { return std::string("UI/UI/item/item_") + name + ".png"; }

// Flame tongues leaning round a ball of radius r, as on the fireball shot.
void flameTongues(cairo_t* cr, SeededNoise& noise, double r, double reach, double width) {
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 + noise.range(-8, 8)) * kPi / 180;
        const double len = reach * noise.range(0.75, 1.15);
        const double tip = a + 0.35;
        auto at = [&](double radius, double angle, double& x, double& y) {
            x = kC + radius * std::cos(angle);
            y = kC + radius * std::sin(angle);
        };
        double x0, y0, x1, y1, x2, y2, x3, y3;
        at(r - 4, a - width, x0, y0);
        cairo_move_to(cr, x0, y0);
        at(r + len * 0.4, a - width * 0.5, x1, y1);
        at(r + len * 0.8, tip - 0.1, x2, y2);
        at(r + len, tip, x3, y3);
        cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
        at(r + len * 0.5, a + width, x1, y1);
        at(r - 2, a + width, x2, y2);
        at(r - 4, a + width, x3, y3);
        cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
        cairo_close_path(cr);
    }
}

} // namespace

void ItemIconArt::bomb(AssetSink& sink) {
    Canvas canvas(kSize, kSize);
    // The fuse leans up to the left, clear of the stock badge on the icon's
    // top right corner.
    const double bx = 56, by = 60, br = 34;
    PaintKit::dropShadow(canvas, bx, by + 3, br, 0.4);
    cairo_t* cr = canvas.cr();
    PaintKit::glossyBall(cr, bx, by, br, Rgb::hex(0x3A3D52), {0.85, 1.0, 2.8, true});
    const double capA = -125 * kPi / 180;
    const double capX = bx + (br - 2) * std::cos(capA), capY = by + (br - 2) * std::sin(capA);
    cairo_save(cr);
    cairo_translate(cr, capX, capY);
    cairo_rotate(cr, capA + kPi / 2);
    PaintKit::roundedRect(cr, -9, -6, 18, 11, 2.5);
    cairo_pattern_t* metal = cairo_pattern_create_linear(-9, 0, 9, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.55, 0.55, 0.6);
    cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.94, 0.94, 0.97);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.4, 0.4, 0.45);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    cairo_set_line_width(cr, 2);
    Palette::outline().set(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double tipX = capX - 15, tipY = capY - 17;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, capX - 3, capY - 5);
    cairo_curve_to(cr, capX - 7, capY - 12, capX - 15, capY - 9, tipX, tipY);
    cairo_set_line_width(cr, 4.4);
    Rgb::hex(0x5B3A1E).set(cr);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    Rgb::hex(0xB88A55).set(cr);
    cairo_stroke(cr);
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
    PaintKit::blurred(canvas, 5, 0.9, [&](cairo_t* gc) {
        SeededNoise noise(1700);
        cairo_set_source_rgba(gc, 1, 0.35, 0.05, 1);
        flameTongues(gc, noise, r, 16, 0.3);
        cairo_fill(gc);
    });
    cairo_t* cr = canvas.cr();
    SeededNoise noise(1700);
    cairo_set_source_rgba(cr, 1, 0.52, 0.1, 0.95);
    flameTongues(cr, noise, r, 14, 0.24);
    cairo_fill(cr);
    noise = SeededNoise(1700);
    cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.9);
    flameTongues(cr, noise, r, 8, 0.14);
    cairo_fill(cr);
    cairo_pattern_t* core = cairo_pattern_create_radial(kC - 7, kC - 8, 2, kC, kC, r);
    cairo_pattern_add_color_stop_rgb(core, 0, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgb(core, 0.3, 1, 0.9, 0.35);
    cairo_pattern_add_color_stop_rgb(core, 0.7, 1, 0.5, 0.08);
    cairo_pattern_add_color_stop_rgb(core, 1, 0.75, 0.15, 0.02);
    cairo_set_source(cr, core);
    PaintKit::circle(cr, kC, kC, r);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.2);
    cairo_set_source_rgba(cr, 1, 0.97, 0.7, 0.7);
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, kC, kC, 10 + i * 8, (i * 110 + 200) * kPi / 180, (i * 110 + 290) * kPi / 180);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2.4);
    cairo_set_source_rgba(cr, 0.55, 0.1, 0.02, 0.9);
    PaintKit::circle(cr, kC, kC, r - 1.2);
    cairo_stroke(cr);
    PaintKit::glassShine(cr, kC, kC, r, 0.55);
    sink.picture(iconPath("fireball"), canvas);
}

void ItemIconArt::colourBall(AssetSink& sink) {
    Canvas canvas(kSize, kSize);
    const double r = 36;
    PaintKit::dropShadow(canvas, kC, kC + 3, r + 0.5, 0.34);
    Canvas wedges(kSize, kSize);
    PaintKit::blurred(wedges, 8, 1.0, [&](cairo_t* wc) {
        for (int i = 0; i < Palette::kColourCount; ++i) {
            const double a0 = (i * 60 - 90) * kPi / 180, a1 = a0 + kPi / 3;
            cairo_move_to(wc, kC, kC);
            cairo_arc(wc, kC, kC, r + 10, a0, a1 + 0.02);
            cairo_close_path(wc);
            Palette::bubble(i).set(wc);
            cairo_fill(wc);
        }
    });
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    PaintKit::circle(cr, kC, kC, r);
    cairo_clip(cr);
    cairo_set_source_surface(cr, wedges.surface(), 0, 0);
    cairo_paint(cr);
    cairo_pattern_t* shade = cairo_pattern_create_radial(kC - 12, kC - 14, 2, kC, kC, r);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shade, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.85, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.1, 0.4);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2.6);
    Palette::outline().set(cr, 0.9);
    PaintKit::circle(cr, kC, kC, r - 1.2);
    cairo_stroke(cr);
    PaintKit::glassShine(cr, kC, kC, r, 1.0);
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 + 15) * kPi / 180;
        PaintKit::glossyBall(cr, kC + 45 * std::cos(a), kC + 45 * std::sin(a), i % 2 ? 3 : 4.5, Palette::bubble(i / 2), {0.9, 1.0, 1.0, false});
    }
    PaintKit::glint(cr, kC + 40, kC - 32, 9, 0.95);
    PaintKit::glint(cr, kC - 40, kC + 34, 7, 0.8);
    sink.picture(iconPath("caiqiu"), canvas);
}

void ItemIconArt::furBall(AssetSink& sink) {
    Canvas canvas(kSize, kSize);
    const Rgb colour = Rgb::hex(0xF8404F);
    const double body = 32;
    PaintKit::dropShadow(canvas, kC, kC + 4, body + 4, 0.35);
    cairo_t* cr = canvas.cr();
    colour.darker(0.45).set(cr);
    PaintKit::circle(cr, kC, kC, body + 1);
    cairo_fill(cr);
    SeededNoise noise(1720);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int layers = 5;
    for (int layer = 0; layer < layers; ++layer) {
        const double t = static_cast<double>(layer) / (layers - 1);
        for (int i = 0; i < 90; ++i) {
            const double a = noise.range(0, 2 * kPi);
            const double r0 = body * (0.15 + 0.8 * t) * noise.range(0.85, 1.0);
            const double len = noise.range(7, 12);
            const double bend = noise.range(-0.25, 0.25);
            const double x0 = kC + r0 * std::cos(a), y0 = kC + r0 * std::sin(a);
            const double x1 = kC + (r0 + len) * std::cos(a + bend * 0.3), y1 = kC + (r0 + len) * std::sin(a + bend * 0.3);
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + len * 0.5 * std::cos(a + bend), y0 + len * 0.5 * std::sin(a + bend), x1, y1, x1, y1);
            cairo_set_line_width(cr, noise.range(2.0, 3.2) * (1.2 - 0.4 * t));
            colour.darker(0.35 * (1 - t)).lighter(0.25 * t * noise.unit()).set(cr);
            cairo_stroke(cr);
        }
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_pattern_t* light = cairo_pattern_create_radial(kC - 12, kC - 14, 2, kC, kC, body + 12);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(light, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 0.8, 0, 0, 0, 0.12);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0.1, 0.4);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0.55, 0.6, 0.55);
    PaintKit::ellipse(cr, kC - 17, kC + 10, 5.5, 3.6);
    cairo_fill(cr);
    PaintKit::ellipse(cr, kC + 17, kC + 10, 5.5, 3.6);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.2);
    Palette::outline().set(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kC, kC + 7, 5, 0.15 * kPi, 0.85 * kPi);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = kC + side * 11, ey = kC - 5;
        PaintKit::ellipse(cr, ex, ey, 8, 9);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Palette::outline().set(cr);
        cairo_stroke(cr);
        PaintKit::ellipse(cr, ex + side * 1.5, ey + 1.2, 4.4, 5.4);
        Palette::outline().set(cr);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        PaintKit::circle(cr, ex + side * 1.5 - 1.6, ey - 1, 1.8);
        cairo_fill(cr);
    }
    sink.picture(iconPath("maoqiu"), canvas);
}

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
