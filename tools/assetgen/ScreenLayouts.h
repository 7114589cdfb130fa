#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The layouts of the screens around the levels, from the sizes their
// pictures are drawn at: the main menu "UI/Main_UI.ExportJson", the level
// map's top bar "UI/Level_UI.ExportJson", the level start dialog
// "UI/LevelSelectUi_1.json" (with its "Add" and "Remove" actions) and the
// gift box "UI/Gift_UI.ExportJson". Game code finds the widgets by name and
// gives them their tags.
class ScreenLayouts {
public:
    // Needs the screen pictures, fonts and item icons written first.
    static void generate(AssetSink& sink);

private:
    static void mainMenu(AssetSink& sink);
    static void levelBar(AssetSink& sink);
    static void levelStart(AssetSink& sink);
    static void giftBox(AssetSink& sink);
};

} // namespace assetgen
