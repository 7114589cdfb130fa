#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// One-off effects: the glowing tube mouth over each jar, the flash of a shot
// that clears nothing, the lightning strike and launcher glow that close a
// level, and the coin.
class EffectArt {
public:
    static void generate(AssetSink& sink);

private:
    static void tube(AssetSink& sink);
    static void lightball(AssetSink& sink);
    static void lightningEnd(AssetSink& sink);
    static void glowEnd(AssetSink& sink);
    static void coin(AssetSink& sink);
};

} // namespace assetgen
