#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// "tx_GoalStar": the star that the HUD lights when the score passes a star
// threshold. "tx_goalStar_add" pops it in and sends "to_fly" near its end,
// "tx_goalStar_fly" spins it while it flies to its slot, "tx_goalStar_get"
// lands it with a flash and leaves it lit.
class GoalStarArt {
public:
    static void generate(AssetSink& sink);
};

} // namespace assetgen
