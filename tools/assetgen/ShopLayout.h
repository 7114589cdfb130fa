#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// Writes the layouts of the coin screens from the sizes their pictures are
// drawn at: the item shop "UI/Prop_UI.ExportJson" (three option cards with
// buy buttons and prices, the purse, the free-coins button, the skill's
// description, Close) and the free-coins dialog "UI/VideoOffer_UI.ExportJson"
// (video, offer wall, Close). Both have the panel's "Add" and "Remove"
// animations. Game code looks the widgets up by name and sets the tags.
class ShopLayout {
public:
    static constexpr const char* kShopPath = "UI/Prop_UI.ExportJson";
    static constexpr const char* kOfferPath = "UI/VideoOffer_UI.ExportJson";

    // Needs the shop pictures, the item icons and the fonts written first.
    static void generate(AssetSink& sink);
};

} // namespace assetgen
