#pragma once
#include "tools/assetgen/AssetSink.h"
#include <string>

namespace assetgen {

// Pictures of the level's dialogs (result, pause, revive, rating prompt)
// and of the tutorial overlay: boards, ribbons, buttons, stars, sliders and
// icons (the tutorial's pages are GuidePageArt's). Sizes are shared with the
// layouts.
class DialogArt {
public:
    static constexpr const char* kDir = "UI/UI/dialog/";
    static constexpr const char* kGuideDir = "UI/UI/guide/";
    struct Size {
        int width, height;
    };
    static constexpr Size kBoard = {620, 780};
    static constexpr Size kRibbon = {540, 120};
    static constexpr Size kButton = {250, 96};
    static constexpr Size kRoundButton = {88, 88};
    static constexpr Size kBigStar = {150, 150};
    static constexpr Size kSliderBar = {340, 30};
    static constexpr Size kSliderThumb = {58, 58};
    static constexpr Size kIcon = {72, 72};
    static constexpr Size kGuideBoard = {640, 460};
    static constexpr Size kGuidePage = {300, 200};
    static constexpr Size kSkip = {220, 76};
    // The controls page's buttons: a key cap, a wide one, a square one.
    static constexpr Size kKey = {152, 60};
    static constexpr Size kWideKey = {312, 60};
    static constexpr Size kSmallKey = {68, 60};
    // Button colours by name: "green", "orange", "blue", "grey".
    static std::string button(const std::string& colour, bool pressed = false);
    // Key caps by shape ("key", "key_wide", "key_small") and colour ("blue",
    // "green").
    static std::string key(const std::string& shape, const std::string& colour, bool pressed = false);
    static std::string path(const std::string& name) { return std::string(kDir) + name; }

    static void generate(AssetSink& sink);

private:
    static void boards(AssetSink& sink);
    static void buttons(AssetSink& sink);
    static void keys(AssetSink& sink);
    static void stars(AssetSink& sink);
    static void sliders(AssetSink& sink);
    static void icons(AssetSink& sink);
    static void guide(AssetSink& sink);
};

} // namespace assetgen
