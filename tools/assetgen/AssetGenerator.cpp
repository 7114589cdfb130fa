/*
 * Runs the art and layout generators one after another into a single sink, which gathers the list
 * of pictures written and whether anything failed. No step returns a result and none is checked
 * here, so a failure recorded in the sink does not stop the run; the caller has to ask the sink's
 * ok() at the end.
 */
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AppIconArt.h"
#include "tools/assetgen/BoardObjectArt.h"
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/ComboArt.h"
#include "tools/assetgen/DialogArt.h"
#include "tools/assetgen/DialogEffectArt.h"
#include "tools/assetgen/DialogLayouts.h"
#include "tools/assetgen/EffectArt.h"
#include "tools/assetgen/FontArt.h"
#include "tools/assetgen/FurBallArt.h"
#include "tools/assetgen/GemArt.h"
#include "tools/assetgen/GoalIconArt.h"
#include "tools/assetgen/GoalStarArt.h"
#include "tools/assetgen/GuidePageArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/HudLayout.h"
#include "tools/assetgen/ItemIconArt.h"
#include "tools/assetgen/JarArt.h"
#include "tools/assetgen/MenuArt.h"
#include "tools/assetgen/ScreenArt.h"
#include "tools/assetgen/ScreenEffectArt.h"
#include "tools/assetgen/ScreenLayouts.h"
#include "tools/assetgen/ShopArtwork.h"
#include "tools/assetgen/ShopLayout.h"
#include "tools/assetgen/SkillBallArt.h"

namespace assetgen {

void AssetGenerator::generateAll(AssetSink& sink) {
    // Order matters wherever one step refers to the pictures of another: the sink refuses an
    // armature that names a picture this run has not written yet, so a new generator belongs after
    // the ones it draws on.
    BubbleArt::generate(sink);
    GemArt::generate(sink);
    SkillBallArt::generate(sink);
    BoardObjectArt::generate(sink);
    FurBallArt::generate(sink);
    JarArt::generate(sink);
    EffectArt::generate(sink);
    ScreenArt::generate(sink);
    FontArt::generate(sink);
    HudArt::generate(sink);
    GoalIconArt::generate(sink);
    ItemIconArt::generate(sink);
    HudLayout::generate(sink);
    GoalStarArt::generate(sink);
    ComboArt::generate(sink);
    AppIconArt::generate(sink);
    // The screens around the levels, after the item icons and goal pictures they show.
    MenuArt::generate(sink);
    ScreenEffectArt::generate(sink);
    ScreenLayouts::generate(sink);
    ShopArtwork::generate(sink);
    ShopLayout::generate(sink);
    DialogArt::generate(sink);
    GuidePageArt::generate(sink);
    DialogLayouts::generate(sink);
    DialogEffectArt::generate(sink);
}

} // namespace assetgen
