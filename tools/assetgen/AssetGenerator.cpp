#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/GemArt.h"
#include "tools/assetgen/SkillBallArt.h"

namespace assetgen {

void AssetGenerator::generateAll(AssetSink& sink) {
    BubbleArt::generate(sink);
    GemArt::generate(sink);
    SkillBallArt::generate(sink);
}

} // namespace assetgen
