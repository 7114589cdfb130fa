#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The goal icons of the HUD, "UI/UI/goal/goal_<key>.png" for every goal key
// of the UI configuration: the board's own pictures of that bubble or star
// tile, put together at their size on the board, so the icon is the very
// thing the player collects; for the gem goal ("cat") a gem with the cat
// inside that breaking it frees.
class GoalIconArt {
public:
    static constexpr int kSize = 80;

    // Needs the bubble and board object pictures written first.
    static void generate(AssetSink& sink);
};

} // namespace assetgen
