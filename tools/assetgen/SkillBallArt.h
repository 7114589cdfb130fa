#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The shot-only skill balls: fireball, bomb and rainbow colour ball, each
// with Static, Round, Moving and Remove.
class SkillBallArt {
public:
    static void generate(AssetSink& sink);

private:
    static void fireball(AssetSink& sink);
    static void bomb(AssetSink& sink);
    static void colourBall(AssetSink& sink);
};

} // namespace assetgen
