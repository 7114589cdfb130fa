/*
 * Builds cairo paths and layers gradients over them to paint balls, glints and soft shadows. The
 * path helpers add a closed outline to the current path and leave colour, fill and stroke to the
 * caller, while the painting helpers set their own source and consume the path. Soft effects are
 * drawn on a scratch canvas, blurred there and then composited, so the picture already on the
 * target stays sharp. A ball goes down as body, optional rim light, outline and shine, in that
 * order, because later layers lie over earlier ones.
 */
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SoftBlur.h"
#include <cmath>

namespace assetgen {

void PaintKit::circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a fresh sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void PaintKit::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double degrees) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * kPi / 180);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Points are transformed as they are added, so the ellipse survives the restore; dropping the
    // scale here keeps a later stroke equally wide all round.
    cairo_restore(cr);
}

void PaintKit::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so opposite corners cannot overlap: an 84 x 84
    // box asked for 60 gets 42 and becomes a circle.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void PaintKit::star(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double degrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners are 180 / points degrees apart and alternate outer, inner; with 4 points and a
        // start of -90 the first tip points up and the next inner corner sits at -45.
        const double a = (degrees + i * 180.0 / points) * kPi / 180;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void PaintKit::glint(cairo_t* cr, double cx, double cy, double size, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, size * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    circle(cr, cx, cy, size * 0.6);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    star(cr, cx, cy, 4, size, size * 0.18, -90);
    cairo_fill(cr);
}

void PaintKit::blurred(const Canvas& target, int radius, double alpha, const std::function<void(cairo_t*)>& draw) {
    Canvas scratch(target.width(), target.height());
    draw(scratch.cr());
    SoftBlur::apply(scratch, radius);
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // The scratch picture matches the target pixel for pixel, so the target's own transform must
    // not move or scale it a second time.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scratch.surface(), 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void PaintKit::dropShadow(const Canvas& target, double cx, double cy, double r, double alpha) {
    blurred(target, 4, alpha, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.05, 0.03, 0.12);
        // Lowered by 0.1 r and slightly smaller than the ball, so it shows mainly underneath: for
        // r = 50 it reaches 52.5 below the centre but only 48.5 to each side.
        ellipse(cr, cx, cy + r * 0.1, r * 0.97, r * 0.95);
        cairo_fill(cr);
    });
}

void PaintKit::glossyBall(cairo_t* cr, double cx, double cy, double r, const Rgb& colour, const BallLook& look) {
    cairo_save(cr);
    // Body: lit from the top left, falling off to a deep edge.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.42, r * 0.08, cx, cy, r);
    colour.lighter(0.55).stop(body, 0, look.bodyAlpha);
    colour.lighter(0.12).stop(body, 0.35, look.bodyAlpha);
    colour.stop(body, 0.62, look.bodyAlpha);
    colour.darker(0.28).stop(body, 0.9, look.bodyAlpha);
    colour.darker(0.45).stop(body, 1, look.bodyAlpha);
    cairo_set_source(cr, body);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    if (look.rimLight) {
        cairo_save(cr);
        // The light's ellipse reaches 1.18 r below the centre, so the clip is what keeps it inside
        // the ball.
        circle(cr, cx, cy, r - 1);
        cairo_clip(cr);
        cairo_pattern_t* rim = cairo_pattern_create_radial(cx, cy + r * 0.95, 0, cx, cy + r * 0.95, r * 0.75);
        colour.lighter(0.6).stop(rim, 0, 0.55 * look.bodyAlpha);
        colour.lighter(0.6).stop(rim, 1, 0);
        cairo_set_source(cr, rim);
        ellipse(cr, cx, cy + r * 0.78, r * 0.8, r * 0.4);
        cairo_fill(cr);
        cairo_pattern_destroy(rim);
        cairo_restore(cr);
    }

    // Outline: the colour's own dark shade, so bubbles read apart on any background.
    cairo_set_line_width(cr, look.outlineWidth);
    // The outline fades far less than the body: a bodyAlpha of 0.4 still gives it an alpha of
    // 0.91.
    colour.darker(0.55).mix(Palette::outline(), 0.4).set(cr, 0.85 + 0.15 * look.bodyAlpha);
    // A stroke straddles its path, so moving in by half the width puts its outer edge exactly at
    // r.
    circle(cr, cx, cy, r - look.outlineWidth / 2);
    cairo_stroke(cr);
    cairo_restore(cr);

    glassShine(cr, cx, cy, r, look.highlight);
}

void PaintKit::glassShine(cairo_t* cr, double cx, double cy, double r, double strength) {
    if (strength <= 0) return;
    cairo_save(cr);
    const double hx = cx - r * 0.3;
    const double hy = cy - r * 0.46;
    cairo_pattern_t* shine = cairo_pattern_create_linear(hx, hy - r * 0.3, hx, hy + r * 0.3);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.95 * strength);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0.08 * strength);
    cairo_set_source(cr, shine);
    ellipse(cr, hx, hy, r * 0.44, r * 0.25, -28);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75 * strength);
    circle(cr, cx - r * 0.62, cy - r * 0.02, r * 0.07);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * strength);
    circle(cr, cx + r * 0.45, cy + r * 0.5, r * 0.06);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
