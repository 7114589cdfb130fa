#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Rgb.h"
#include <string>

namespace assetgen {

// The fluffy fur balls that sit between the board and the jars: blue, yellow
// and red, with eyes.
class FurBallArt {
public:
    static void generate(AssetSink& sink);

private:
    static void furBall(AssetSink& sink, const std::string& name, const Rgb& colour, unsigned seed, bool withAdd02);
};

} // namespace assetgen
