/*
 * Draws strips of digits, one fixed-size cell per glyph, for labels that find a glyph by its place
 * in the strip. The style is derived from the cell height, then each glyph is fitted into its cell
 * and copied into the strip.
 */
#include "tools/assetgen/FontArt.h"
#include <algorithm>
#include <cmath>

namespace assetgen {

LetterStyle FontArt::styleFor(int cellHeight, const Rgb& top, const Rgb& bottom, const Rgb& rim, double slant) {
    LetterStyle style;
    style.pen = cellHeight * 0.17;
    // The lower limits keep outline and shadow visible on small digits: 0.065 of the height falls
    // under 1.6 for cells lower than 25.
    style.outline = std::max(1.6, cellHeight * 0.065);
    style.top = top;
    style.bottom = bottom;
    style.rim = rim;
    style.shadowDrop = std::max(1.0, cellHeight * 0.045);
    style.shadowBlur = cellHeight >= 40 ? 2 : 1;
    style.shadowAlpha = 0.5;
    style.slant = slant;
    return style;
}

void FontArt::charMap(AssetSink& sink, const std::string& path, int cellWidth, int cellHeight, const std::string& glyphs,
                      const LetterStyle& style) {
    Canvas map(cellWidth * static_cast<int>(glyphs.size()), cellHeight);
    const double reach = style.reach();
    // What remains of the cell after the outline on both sides and the shadow below.
    const double height = cellHeight - 2 * reach - style.shadowDrop - style.shadowBlur - 0.5;
    const double widest = cellWidth - 2 * reach - style.slant * height - 1;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Each glyph on a canvas of its own: a shadow never bleeds into the
        // next cell.
        Canvas cell(cellWidth, cellHeight);
        PlacedGlyph g;
        g.c = glyphs[i];
        // Wide glyphs are squeezed to fit. A slanted glyph also takes slant times height to the
        // side, which is why both the limit and the centring subtract it.
        const double width = std::min(RoundGlyphs::aspect(g.c) * height, widest);
        g.box = {(cellWidth - width - style.slant * height) / 2, reach + 0.5, width, height, style.slant};
        Lettering::draw(cell, {g}, style);
        cell.flush();
        cairo_t* cr = map.cr();
        cairo_set_source_surface(cr, cell.surface(), static_cast<double>(i) * cellWidth, 0);
        cairo_paint(cr);
    }
    sink.picture(path, map);
}

void FontArt::generate(AssetSink& sink) {
    const std::string digits = "0123456789";
    const Rgb white = {1, 1, 1};
    const Rgb ink = Palette::outline();
    charMap(sink, "UI/UI/font/font_bubble_num.png", 30, 42, digits, styleFor(42, white, Rgb::hex(0xD4E2FF), ink));
    charMap(sink, "UI/UI/font/font_score_small.png", 24, 34, digits, styleFor(34, white, Rgb::hex(0xDCDCEA), ink));
    charMap(sink, kScoreBigFont, kScoreBigWidth, kScoreBigHeight, digits, styleFor(kScoreBigHeight, white, Rgb::hex(0xDCDCEA), ink));
    // The goal counter reads "gained:goal"; its ':' is drawn as a slash.
    charMap(sink, kGoalFont, kGoalWidth, kGoalHeight, digits + "/", styleFor(kGoalHeight, white, Rgb::hex(0xE4E8FF), ink));
    charMap(sink, kBadgeFont, kBadgeWidth, kBadgeHeight, digits, styleFor(kBadgeHeight, white, Rgb::hex(0xFFE6E6), Rgb::hex(0x4A0814)));
    charMap(sink, "UI/UI/font/font_combo_1.png", 40, 56, digits,
            styleFor(56, Rgb::hex(0xFFFCE2), Rgb::hex(0xFFB020), Rgb::hex(0x3E1052), 0.12));
    charMap(sink, "UI/UI/font/font_combo_2.png", 48, 66, digits,
            styleFor(66, Rgb::hex(0xFFF4E8), Rgb::hex(0xFF4A36), Rgb::hex(0x3A0824), 0.12));
}

} // namespace assetgen
