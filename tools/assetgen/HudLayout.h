#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// Writes the level screen's layout "UI/Game_UI.ExportJson" from the same
// sizes the HUD pictures are drawn at: the top panel (level, score,
// progress bar with three star hosts, goal), the shelf along the bottom
// with the three skills and the pause button, and the hidden price tag of
// five more shots. Game code looks the widgets up by name and sets the tags.
class HudLayout {
public:
    static constexpr const char* kPath = "UI/Game_UI.ExportJson";

    // Needs the HUD pictures, fonts and icons written first.
    static void generate(AssetSink& sink);
};

} // namespace assetgen
