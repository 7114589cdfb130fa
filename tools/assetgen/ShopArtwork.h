#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Rgb.h"
#include <string>

namespace assetgen {

// Pictures of the coin screens: the item shop (panel, option cards, buy,
// close and free-coins buttons, purse plate), the free-coins dialog (panel,
// video and offer-wall buttons) and the coin reward popup (its plate, big
// coin and "+digits" font). Sizes are shared with the layouts.
class ShopArtwork {
public:
    static constexpr const char* kDir = "UI/UI/shop/";
    static constexpr const char* kRewardDir = "other/coins_reward/";

    struct Size {
        int width, height;
    };
    static constexpr Size kShopPanel = {640, 800};
    static constexpr Size kOfferPanel = {580, 620};
    static constexpr Size kCard = {184, 300};
    static constexpr Size kBuyButton = {160, 66};
    static constexpr Size kCloseButton = {84, 84};
    static constexpr Size kCoinsButton = {220, 72};
    static constexpr Size kAddMark = {40, 40};
    static constexpr Size kPurse = {250, 64};
    static constexpr Size kSmallCoin = {40, 40};
    static constexpr Size kWideButton = {440, 112};
    static constexpr Size kRewardPlate = {380, 150};
    static constexpr Size kRewardCoin = {96, 96};
    // The reward popup's digits: cells 34 x 38 from '0'; the cell after '9'
    // (':' to the game) is drawn as '+'.
    static constexpr int kRewardDigitWidth = 34, kRewardDigitHeight = 38;
    // Prices on the buy buttons and the purse.
    static constexpr const char* kPriceFont = "UI/UI/font/font_price.png";
    static constexpr int kPriceWidth = 24, kPriceHeight = 34;

    static std::string path(const char* name) { return std::string(kDir) + name; }
    static void generate(AssetSink& sink);

private:
    static void panels(AssetSink& sink);
    static void buttons(AssetSink& sink);
    static void coins(AssetSink& sink);
    static void reward(AssetSink& sink);
    // A glossy pill in a colour: normal, pressed (darker) and, when asked
    // for, disabled (grey); `icon` draws on each at the pill's left end.
    static void pill(AssetSink& sink, const std::string& name, Size size, const Rgb& colour, bool disabled, int icon);
};

} // namespace assetgen
