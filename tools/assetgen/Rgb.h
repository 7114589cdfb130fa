/*
 * Holds a colour as plain doubles, derives shades by linear mixing and hands the result to cairo
 * as a source or a gradient stop.
 */
#pragma once
#include <cairo.h>

namespace assetgen {

// A colour with channels 0..1, for cairo.
struct Rgb {
    double r = 0, g = 0, b = 0;

    static constexpr Rgb hex(unsigned value) {
        return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
    }
    // A t of 0 keeps this colour and 1 gives the other; t is not clamped. A channel of 0.2 made
    // lighter by 0.5 becomes 0.6.
    Rgb mix(const Rgb& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }

    void set(cairo_t* cr, double alpha = 1.0) const { cairo_set_source_rgba(cr, r, g, b, alpha); }
    void stop(cairo_pattern_t* pattern, double offset, double alpha = 1.0) const {
        cairo_pattern_add_color_stop_rgba(pattern, offset, r, g, b, alpha);
    }
};

} // namespace assetgen
