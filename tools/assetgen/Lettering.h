#pragma once
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Rgb.h"
#include "tools/assetgen/RoundGlyphs.h"
#include <string>
#include <vector>

namespace assetgen {

// How painted text looks: a round pen stroke with a gradient fill, a dark
// rim, a gloss over the upper half and a soft drop shadow.
struct LetterStyle {
    double pen = 8;       // stroke width of the letters
    double outline = 3;   // rim width on each side of the stroke
    Rgb top = {1, 1, 1};  // fill at the top of a letter ...
    Rgb bottom = {0.86, 0.86, 0.92}; // ... and at its foot
    Rgb rim = Palette::outline();
    double gloss = 0.5;   // strength of the white over the upper half
    double shadowDrop = 2;
    double shadowAlpha = 0.45;
    int shadowBlur = 2;
    double slant = 0;     // italic lean, a fraction of the height

    // How far the painted letter reaches beyond its skeleton box.
    double reach() const { return pen / 2 + outline; }
};

struct PlacedGlyph {
    char c = ' ';
    RoundGlyphs::Box box;
};

// Paints RoundGlyphs text.
class Lettering {
public:
    // One line of text centred on (cx, cy): skeletons `height` tall, `gap`
    // apart; glyphs it does not know are left out.
    static std::vector<PlacedGlyph> line(const std::string& text, double cx, double cy, double height, double gap, double slant);
    // Rims first, then fills, so touching letters merge into one shape.
    // Boxes are in the canvas's pixels; its context must be untransformed.
    static void draw(const Canvas& canvas, const std::vector<PlacedGlyph>& glyphs, const LetterStyle& style);
};

} // namespace assetgen
