#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// Pictures of the play screen itself: background, the top bar the bubbles
// hang from, the launcher, and the aim-guide dots.
class ScreenArt {
public:
    static void generate(AssetSink& sink);

private:
    static void background(AssetSink& sink);
    static void topBar(AssetSink& sink);
    static void launcher(AssetSink& sink);
    static void aimDots(AssetSink& sink);
};

} // namespace assetgen
