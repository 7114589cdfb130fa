#pragma once
#include <string>

#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// A picture the generator wrote earlier in the run, painted onto another
// canvas: the goal icons and the tutorial pages show the board's own
// bubbles, as the player meets them.
class WrittenPicture {
public:
    // Paints `path` centred on (cx, cy) at `scale`. False, with the sink told
    // why, when it was not written or cannot be read.
    static bool paint(AssetSink& sink, const Canvas& canvas, const std::string& path, double cx, double cy,
                      double scale = 1.0);
};

} // namespace assetgen
