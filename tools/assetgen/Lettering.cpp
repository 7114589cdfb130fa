/*
 * Sets a line of RoundGlyphs letters and paints it as thick round strokes. line gives each known
 * character a box, and draw takes those boxes and lays down the shadow, the rims of all letters,
 * then the fills with their gloss. The lean travels inside the boxes, so draw does not read the
 * style's slant.
 */
#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/PaintKit.h"
#include <algorithm>

namespace assetgen {

std::vector<PlacedGlyph> Lettering::line(const std::string& text, double cx, double cy, double height, double gap, double slant) {
    std::vector<PlacedGlyph> glyphs;
    double width = 0;
    for (char c : text) {
        // Skipped before the gap is added, so an unknown character leaves neither a box nor extra
        // space.
        if (!RoundGlyphs::has(c)) continue;
        if (!glyphs.empty()) width += gap;
        PlacedGlyph g;
        g.c = c;
        g.box = {width, cy - height / 2, RoundGlyphs::aspect(c) * height, height, slant};
        width += g.box.width;
        glyphs.push_back(g);
    }
    // The slant moves the middle of the line right by half its lean.
    const double left = cx - width / 2 - slant * height / 2;
    // Boxes were laid out from x = 0 and now move together. Two letters 20 wide with a gap of 4
    // make 44, so centred on 100 without slant they start at 78 and 102.
    for (PlacedGlyph& g : glyphs) g.box.x += left;
    return glyphs;
}

void Lettering::draw(const Canvas& canvas, const std::vector<PlacedGlyph>& glyphs, const LetterStyle& style) {
    if (glyphs.empty()) return;
    auto outlinePaths = [&](cairo_t* cr) {
        cairo_new_path(cr);
        for (const PlacedGlyph& g : glyphs) RoundGlyphs::path(cr, g.c, g.box);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline counts twice because the stroke grows on both sides: a pen of 8 with an
        // outline of 3 gives a stroke of 14, leaving 3 showing around the fill.
        cairo_set_line_width(cr, style.pen + 2 * style.outline);
    };
    if (style.shadowAlpha > 0) {
        PaintKit::blurred(canvas, style.shadowBlur, style.shadowAlpha, [&](cairo_t* cr) {
            cairo_translate(cr, 0, style.shadowDrop);
            outlinePaths(cr);
            style.rim.darker(0.6).set(cr);
            cairo_stroke(cr);
        });
    }
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    outlinePaths(cr);
    style.rim.set(cr);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Top and foot span the whole line, so one gloss runs across all letters, while the fill
    // gradient below restarts in each letter's box.
    double top = glyphs.front().box.y, foot = top + glyphs.front().box.height;
    for (const PlacedGlyph& g : glyphs) {
        top = std::min(top, g.box.y);
        foot = std::max(foot, g.box.y + g.box.height);
    }
    // The fills get a canvas of their own so that the ATOP gloss finds nothing but fills to cover;
    // on the target it would also tint rims and background.
    Canvas fill(canvas.width(), canvas.height());
    cairo_t* fc = fill.cr();
    cairo_set_line_cap(fc, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(fc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(fc, style.pen);
    for (const PlacedGlyph& g : glyphs) {
        cairo_new_path(fc);
        RoundGlyphs::path(fc, g.c, g.box);
        // The gradient reaches half a pen beyond the box at both ends, because the stroke does
        // too.
        cairo_pattern_t* body = cairo_pattern_create_linear(0, g.box.y - style.pen / 2, 0, g.box.y + g.box.height + style.pen / 2);
        style.top.stop(body, 0);
        style.top.mix(style.bottom, 0.35).stop(body, 0.45);
        style.bottom.stop(body, 1);
        cairo_set_source(fc, body);
        cairo_stroke(fc);
        cairo_pattern_destroy(body);
    }
    if (style.gloss > 0) {
        // Only over the fill already painted: the gloss never reaches the rim.
        cairo_set_operator(fc, CAIRO_OPERATOR_ATOP);
        const double y0 = top - style.pen / 2, mid = (top + foot) / 2;
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y0, 0, mid);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, style.gloss);
        cairo_pattern_add_color_stop_rgba(gloss, 0.85, 1, 1, 1, style.gloss * 0.35);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
        cairo_set_source(fc, gloss);
        cairo_rectangle(fc, 0, y0, fill.width(), mid - y0);
        cairo_fill(fc);
        cairo_pattern_destroy(gloss);
    }
    fill.flush();
    cairo_save(cr);
    cairo_set_source_surface(cr, fill.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace assetgen
