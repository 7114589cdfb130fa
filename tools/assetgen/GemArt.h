#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The six faceted gems "gem_1".."gem_6" (the bubble colours in order) with
// their armatures, and the shard burst they break into.
class GemArt {
public:
    static void generate(AssetSink& sink);

private:
    static void gem(AssetSink& sink, int number);
};

} // namespace assetgen
