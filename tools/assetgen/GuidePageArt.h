#pragma once
#include <array>

#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The pictures of the tutorial's pages, "UI/UI/guide/guide_<topic>.png":
// small scenes of the board drawn with the game's own bubbles, one for each
// thing a page teaches (aiming, matching, drops, tiles, and each special
// the first time a level shows it). The tutorial layout has one hidden
// widget "guid_page_<topic>" per topic.
class GuidePageArt {
public:
    static constexpr std::array<const char*, 10> kTopics = {"aim",  "match",     "drop", "tiles", "gems",
                                                             "air",  "lightning", "rock", "cloud", "blackhole"};

    // Needs the bubbles, gems and covers written first.
    static void generate(AssetSink& sink);
};

} // namespace assetgen
