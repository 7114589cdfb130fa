#pragma once
#include <cairo.h>

namespace assetgen {

// The game's own chunky letters: each glyph is a skeleton of lines, curves
// and arcs that a round pen strokes, so every size and style (outline,
// fill, shadow) comes from one drawing. Knows the digits, ':', '/', '+',
// 'x' and the capitals of "COMBO" and "VOROD".
class RoundGlyphs {
public:
    // Where a skeleton goes: its unit box mapped onto (x, y, width, height)
    // in pixels, top left, y down; `slant` leans the top to the right by
    // that fraction of the height.
    struct Box {
        double x = 0, y = 0, width = 0, height = 0;
        double slant = 0;
    };

    static bool has(char c);
    // The skeleton's width for a height of 1.
    static double aspect(char c);
    // Appends the skeleton of c to the current path (nothing for a glyph it
    // does not know). Stroke it with round caps and joins.
    static void path(cairo_t* cr, char c, const Box& box);
};

} // namespace assetgen
