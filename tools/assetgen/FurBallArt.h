#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Rgb.h"
#include <cairo.h>
#include <string>

namespace assetgen {

// The fluffy fur balls that sit between the board and the jars: blue, yellow
// and red, with eyes.
class FurBallArt {
public:
    static void generate(AssetSink& sink);

    // The measures of a fur ball at one size, each rounded for that size.
    struct FurLook {
        // Offsets from a centre; dx mirrors for the right-hand one of a pair.
        struct Spot {
            double dx, dy, rx, ry;
        };
        double body;       // the dense core the tufts grow from
        double shadowDrop; // the shadow falls this far and reaches this far past the core
        int tuftsPerLayer;
        double tuftMin, tuftMax; // tuft length
        double penMin, penMax;   // tuft width at the core; the outer layers are thinner
        double lightDx, lightDy; // the light's centre, left of and above the ball's
        double lightReach;       // how far past the core it spreads
        Rgb cheekColour;
        double cheekAlpha;
        Spot cheek;
        double smilePen, smileDrop, smileRadius;
        Spot eye;
        double eyePen;
        Spot pupil;      // from the eye's centre
        Spot catchLight; // from the pupil's x and the eye's y; rx is its radius
    };
    // The body centred on (cx, cy): shadow, layered tufts lit from the top
    // left, cheeks and a smile; no eyes. `seed` varies the tufts.
    static void paintFurBody(const Canvas& canvas, double cx, double cy, const Rgb& colour, unsigned seed, const FurLook& look);
    // Both eyes open: white, pupil and a catch light.
    static void paintOpenEyes(cairo_t* cr, double cx, double cy, const FurLook& look);

private:
    static void furBall(AssetSink& sink, const std::string& name, const Rgb& colour, unsigned seed, bool withAdd02);
};

} // namespace assetgen
