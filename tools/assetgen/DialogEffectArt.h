#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The two armatures of the dialogs: "tx_win_star", the burst that lights each
// star of a won level ("tx_win_star_Light"), and "tutorialFinger", the
// finger of the tutorial that shows how to aim and shoot ("add").
class DialogEffectArt {
public:
    static constexpr const char* kFingerFile = "UI/UI/Guid/tutorialFinger/tutorialFinger.ExportJson";

    static void generate(AssetSink& sink);

private:
    static void winStar(AssetSink& sink);
    static void finger(AssetSink& sink);
};

} // namespace assetgen
