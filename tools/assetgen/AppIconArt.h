#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The desktop icon, "icons/hicolor/<n>x<n>/apps/vorod.png" in the freedesktop
// icon sizes: three bubbles stacked as on the board, on a rounded tile of the
// game's night blue. Each size is drawn at that size, not scaled from another.
class AppIconArt {
public:
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

    static void generate(AssetSink& sink);
};

} // namespace assetgen
