#pragma once
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Rgb.h"
#include <functional>

namespace assetgen {

// Drawing pieces shared by all the art: paths, the glossy ball every round
// thing is built on, soft shadows and glows.
class PaintKit {
public:
    static constexpr double kPi = 3.14159265358979323846;

    static void circle(cairo_t* cr, double cx, double cy, double r);
    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double degrees = 0);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void star(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double degrees = -90);
    // A four-pointed glint, the sparkle on glossy things.
    static void glint(cairo_t* cr, double cx, double cy, double size, double alpha);

    // Draws with `draw` onto a scratch canvas of the same size, blurs it and
    // lays it over `target` at `alpha`: soft shadows and glows.
    static void blurred(const Canvas& target, int radius, double alpha, const std::function<void(cairo_t*)>& draw);
    static void dropShadow(const Canvas& target, double cx, double cy, double r, double alpha = 0.38);

    struct BallLook {
        double highlight = 0.9;   // strength of the top-left highlight
        double bodyAlpha = 1.0;   // below 1 for translucent bubbles
        double outlineWidth = 2.2;
        bool rimLight = true;     // the light bounced into the bottom edge
    };
    // A shaded sphere with outline and highlight, no shadow.
    static void glossyBall(cairo_t* cr, double cx, double cy, double r, const Rgb& colour, const BallLook& look);
    static void glossyBall(cairo_t* cr, double cx, double cy, double r, const Rgb& colour) {
        glossyBall(cr, cx, cy, r, colour, BallLook{});
    }
    // Only the highlight and sparkle of a ball, to put glass over a drawing.
    static void glassShine(cairo_t* cr, double cx, double cy, double r, double strength);
};

} // namespace assetgen
