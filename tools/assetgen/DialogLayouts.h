#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// Writes the layouts of the level's dialogs from the dialog pictures: the
// result of a won level ("UI/Victory_UI.ExportJson") and of a lost one
// ("UI/Fail_UI.ExportJson"), the pause dialog ("UI/Paused_UI.ExportJson"),
// the revive dialog ("UI/Revive_UI.ExportJson"), the rating prompt
// ("UI/FiveStar_UI.ExportJson"), the tutorial overlay ("UI/guidUi_1.json")
// and the controls and settings page ("UI/Controls_UI.ExportJson"), each
// with its actions. Every main panel is a point at the panel's centre
// with its children placed around it, as the dialogs' placement expects.
class DialogLayouts {
public:
    // Needs the dialog pictures, the fonts and the main menu's switch pictures
    // written first.
    static void generate(AssetSink& sink);

private:
    static void victory(AssetSink& sink);
    static void fail(AssetSink& sink);
    static void paused(AssetSink& sink);
    static void revive(AssetSink& sink);
    static void fiveStar(AssetSink& sink);
    // "UI/Resume_UI.ExportJson": the offer to play on a level the game was
    // killed in.
    static void resume(AssetSink& sink);
    static void guide(AssetSink& sink);
    static void controls(AssetSink& sink);
};

} // namespace assetgen
