#pragma once
#include "tools/assetgen/Rgb.h"

namespace assetgen {

// The game's one palette: every picture takes its colours from here so that
// bubbles, gems, dots and effects agree.
class Palette {
public:
    static constexpr int kColourCount = 6;

    // Colour i (0..5) in the game's order: red, yellow, blue, green, purple, orange.
    static Rgb bubble(int i);
    static const char* colourName(int i);

    static Rgb outline() { return Rgb::hex(0x1B1830); }
    static Rgb gold() { return Rgb::hex(0xFFC63A); }
};

} // namespace assetgen
