#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Rgb.h"

namespace assetgen {

// The six faceted gems "gem_1".."gem_6" (the bubble colours in order) with
// their armatures, and the shard burst they break into.
class GemArt {
public:
    // Corner to centre of the gem's octagon.
    static constexpr double kOuterRadius = 29.0;

    static void generate(AssetSink& sink);
    // One gem of that colour centred on (cx, cy), with its shadow.
    static void paintGem(const Canvas& canvas, double cx, double cy, const Rgb& colour);

private:
    static void gem(AssetSink& sink, int number);
};

} // namespace assetgen
