#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// Effects of the screens around the levels: the gift box armature
// "tx_libaohe1" (closed and wobbling, bursting open, the shine on a prize),
// the three prize pictures of extra shots, and the whirl "UILevel_whirl"
// that turns round a boost switched on in the level start dialog.
class ScreenEffectArt {
public:
    static void generate(AssetSink& sink);

private:
    static void giftBox(AssetSink& sink);
    static void prizes(AssetSink& sink);
    static void whirl(AssetSink& sink);
};

} // namespace assetgen
