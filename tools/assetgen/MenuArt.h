#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Rgb.h"
#include <string>

namespace assetgen {

// Pictures of the screens around the levels: the main menu and map
// backgrounds, the loading caption and its turning picture, the level
// buttons with their stars and digit fonts, the main menu's buttons and
// sound switches, the map's top bar, and the panels and buttons of the
// level start dialog and the gift box. Sizes are shared with the layouts.
class MenuArt {
public:
    static constexpr const char* kDir = "UI/UI/menu/";

    struct Size {
        int width, height;
    };
    static constexpr Size kLevelButton = {620, 140};
    static constexpr Size kLevelStar = {54, 54};
    static constexpr Size kWideButton = {300, 108};
    static constexpr Size kRoundButton = {120, 120};
    static constexpr Size kSmallButton = {84, 84};
    static constexpr Size kTopBar = {720, 120};
    static constexpr Size kCoinPlate = {250, 70};
    static constexpr Size kDialogPanel = {620, 820};
    static constexpr Size kGiftPanel = {620, 700};
    static constexpr Size kBoostSlot = {150, 150};
    static constexpr Size kStockPlate = {64, 40};
    static constexpr Size kCaption = {420, 72};
    static constexpr Size kTitle = {600, 240};
    // The map's digit fonts: cells 43 x 68 from '0'.
    static constexpr int kLevelFontWidth = 43, kLevelFontHeight = 68;
    static constexpr const char* kCoinFont = "UI/UI/font/font_coins.png";
    static constexpr int kCoinFontWidth = 30, kCoinFontHeight = 42;

    static std::string path(const char* name) { return std::string(kDir) + name; }
    static void generate(AssetSink& sink);

private:
    static void backgrounds(AssetSink& sink);
    static void loading(AssetSink& sink);
    static void levelButtons(AssetSink& sink);
    static void fonts(AssetSink& sink);
    static void buttons(AssetSink& sink);
    static void panels(AssetSink& sink);
    static void paintTitlePlaque(const Canvas& title);
    // A glossy pill button in a colour, pressed darker.
    static void pillButton(AssetSink& sink, const std::string& name, Size size, const Rgb& colour);
    // A candy disc with a white symbol drawn by `symbol`, and its pressed copy.
    static void roundButton(AssetSink& sink, const std::string& name, Size size, const Rgb& colour, int symbol);
};

} // namespace assetgen
