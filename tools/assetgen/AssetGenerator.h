#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// Draws every generated resource into the sink, in a fixed order.
class AssetGenerator {
public:
    static void generateAll(AssetSink& sink);
};

} // namespace assetgen
