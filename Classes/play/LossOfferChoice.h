#pragma once
#include <cstdint>

// Which dialog the loss offer opens when a level first runs out of shots
// with its goal open: the revive dialog, or the rating prompt used as a
// revive. One random number r in [0, 2^31) decides only for a player who
// never rated, from level 4 on, with a reward video ready.
class LossOfferChoice {
public:
    enum class Dialog { Revive, RatingPrompt };
    // 90 in 100 draws open the revive dialog when the draw decides.
    static constexpr int kRevivePercent = 90;
    static constexpr int kFirstRatingLevel = 4;

    static Dialog choose(bool rated, int level, bool videoReady, uint32_t r);
    // A draw from the game's seeded random source.
    static uint32_t draw();
};
