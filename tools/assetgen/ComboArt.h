#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// What a combo shows.
//
// "tx_combo": the count over a "COMBO" ribbon. Its bone "number" has an
// empty display 0 that the game fills with a number label turned 90
// degrees, so the bone rests turned the other way. "tx_combo_Show" pops the
// banner in and fades it, "tx_combo_Big" does so louder, "tx_combo_add" is
// the hidden rest.
//
// "tx_comboFX": three effects, each with "<name>_add" (idle, nearly
// invisible, looping) and "<name>_Play": "tx_comboFX_pop" a burst at the
// screen's centre (once), "tx_comboFX_fire" flames along the bottom and
// "tx_comboFX_storm" a swirling storm over the jars (both looping while
// the combo lasts). The game places the last two 120 px above the bottom
// edge; their flames and wind rise from there.
class ComboArt {
public:
    static void generate(AssetSink& sink);

private:
    static void banner(AssetSink& sink);
    static void effects(AssetSink& sink);
};

} // namespace assetgen
