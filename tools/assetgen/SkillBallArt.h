#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Rgb.h"
#include <cairo.h>

namespace assetgen {

// The shot-only skill balls: fireball, bomb and rainbow colour ball, each
// with Static, Round, Moving and Remove.
class SkillBallArt {
public:
    static void generate(AssetSink& sink);

    // The measures of a fireball at one size; the defaults are the shot's.
    struct FireLook {
        int flameBlur = 4;         // how far the glow under the tongues spreads
        double outerReach = 12;    // how far each layer of tongues reaches past the rim,
        double middleReach = 10;   // from the blurred glow to the hot inner tongues
        double innerReach = 6;
        double middleGreen = 0.55; // the middle tongues' orange
        double lightDx = 5;        // the core's hottest spot, left of the centre
        double lightDy = 6;        // and above it
        double streakPen = 2.5;
        double streakRadius = 9;   // the innermost of three swirling streaks
        double streakStep = 6;     // and the gap to the next
        double rimPen = 2;
        double rimInset = 1;
        double shine = 0.5;
    };
    // A ring of leaning flame tongues round a ball of radius r at (cx, cy);
    // `seed` varies them, so two seeds alternate as a flicker.
    static void paintFlameRing(const Canvas& canvas, double cx, double cy, double r, unsigned seed, const FireLook& look);
    // The glowing core of the fireball: hot gradient, swirling streaks, rim and shine.
    static void paintFireCore(cairo_t* cr, double cx, double cy, double r, const FireLook& look);

    // The bomb's metal cap, centred on (x, y) and turned to sit on the ball
    // at `angle` (radians, from the ball's centre).
    struct CapLook {
        double width = 14, height = 9, top = 5; // `top`: how far it stands out from (x, y)
        double corner = 2;
        Rgb shine = {0.92, 0.92, 0.95}; // the brightest band of the metal
        double pen = 1.6;
    };
    static void paintBombCap(cairo_t* cr, double x, double y, double angle, const CapLook& look);
    // Strokes the current path as a fuse: dark cord, a lighter core; clears the path.
    static void strokeFuse(cairo_t* cr, double cordPen, double corePen);

    // The measures of a rainbow ball at one size; the defaults are the shot's.
    struct RainbowLook {
        double shadowDrop = 2.5;  // how far below the ball its shadow falls
        int wedgeBlur = 7;        // how softly the colour wedges run into each other
        double wedgeReach = 8;    // wedges run past the rim so their blur does not fade at it
        double lightDx = 10;      // the shading's bright spot, left of the centre
        double lightDy = 12;      // and above it
        double rimWidth = 2.2;
        double rimInset = 1;
    };
    // The rainbow colour ball centred on (cx, cy): shadow, six softened
    // colour wedges, shading, rim and glass shine.
    static void paintRainbowBall(const Canvas& canvas, double cx, double cy, double r, const RainbowLook& look);
    // Twelve small coloured balls round (cx, cy), big and small in turn, two
    // of each bubble colour; `startDegrees` turns the first off the +x axis.
    static void paintSparkRing(cairo_t* cr, double cx, double cy, double radius, double startDegrees);

private:
    static void fireball(AssetSink& sink);
    static void bomb(AssetSink& sink);
    static void colourBall(AssetSink& sink);
};

} // namespace assetgen
