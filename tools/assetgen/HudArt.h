#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Rgb.h"

namespace assetgen {

// The pictures of the level screen's HUD: the top panel with its plates,
// progress bar, star slots and goal frame; the shelf along the bottom with
// the skill buttons, their badges and buy buttons, and the pause button. Sizes are shared with the
// layout so the two always agree.
class HudArt {
public:
    static constexpr const char* kDir = "UI/UI/hud/";

    struct Size {
        int width, height;
    };
    static constexpr Size kTopPanel = {720, 160};
    // The shelf along the bottom edge, under the jars, holding the skills.
    static constexpr Size kDock = {720, 112};
    static constexpr Size kLevelPlate = {140, 50};
    static constexpr Size kScorePlate = {318, 54};
    static constexpr Size kProgressTrack = {456, 36};
    static constexpr Size kProgressFill = {440, 20};
    static constexpr Size kStarSlot = {48, 48};
    static constexpr Size kStarLit = {56, 56};
    static constexpr Size kGoalFrame = {196, 138};
    // Centres inside the goal frame picture, from its top left.
    static constexpr double kGoalIconY = 54;
    static constexpr double kGoalCounterY = 111;
    static constexpr Size kSkillSocket = {100, 100};
    static constexpr Size kBadge = {40, 40};
    static constexpr Size kBuyButton = {44, 44};
    static constexpr Size kPauseButton = {88, 88};
    static constexpr Size kPricePlate = {132, 50};
    // The dark well the launcher's shots-left number stands on, so that a
    // number in any warning colour reads against the launcher and the bubbles.
    static constexpr Size kShotsPlate = {70, 48};
    // Where the score digits sit: right of the star on the score plate.
    static constexpr double kScoreDigitsOffset = 16;

    static void generate(AssetSink& sink);

    // The lit gold star of the HUD, centred on (cx, cy).
    static void paintGoldStar(cairo_t* cr, double cx, double cy, double outer);
    // A rounded plate: metal rim, a dark well with a soft inner shadow.
    static void paintPlate(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& well, const Rgb& rim);
    // A glossy candy disc with a white rim: buttons and badges.
    static void paintCandy(cairo_t* cr, double cx, double cy, double r, const Rgb& colour, double rimWidth);

private:
    static void topPanel(AssetSink& sink);
    static void dock(AssetSink& sink);
    static void plates(AssetSink& sink);
    static void progressBar(AssetSink& sink);
    static void stars(AssetSink& sink);
    static void goalFrame(AssetSink& sink);
    static void skillButtons(AssetSink& sink);
    static void pauseButton(AssetSink& sink);
};

} // namespace assetgen
