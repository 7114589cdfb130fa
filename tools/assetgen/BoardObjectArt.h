#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// Things that belong to a cell rather than being a bubble: the cloud cover
// "tx_yunduo" drawn over a bubble and the star tile "tx_star" under a cell.
class BoardObjectArt {
public:
    static void generate(AssetSink& sink);

private:
    static void cloud(AssetSink& sink);
    static void starTile(AssetSink& sink);
};

} // namespace assetgen
