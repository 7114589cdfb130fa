#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Rgb.h"

namespace assetgen {

// The skill icons "UI/UI/item/item_<name>.png" used by the HUD, the item
// shop and the level start dialog: the bomb, fireball, colour ball and fur
// ball drawn as their shots look on the board, only larger, and the
// five-shots and double-points boosts as glossy balls with their sign.
class ItemIconArt {
public:
    static constexpr int kSize = 104;

    static void generate(AssetSink& sink);

private:
    static void bomb(AssetSink& sink);
    static void fireball(AssetSink& sink);
    static void colourBall(AssetSink& sink);
    static void furBall(AssetSink& sink);
    static void signBall(AssetSink& sink, const char* name, const Rgb& colour, const char* sign);
};

} // namespace assetgen
