/*
 * Chooses the loss-offer dialog from values the caller passes in, so the same arguments give the
 * same dialog.
 */
#include "play/LossOfferChoice.h"

#include <random>

#include "engine/base/Random.h"

LossOfferChoice::Dialog LossOfferChoice::choose(bool rated, int level, bool videoReady, uint32_t r) {
    if (rated || level < kFirstRatingLevel) return Dialog::Revive;
    if (!videoReady) return Dialog::RatingPrompt;
    // Scales r to 0 to 99: 1932735283 gives 89 and revives, 1932735284 gives 90 and prompts.
    const int percent = static_cast<int>(static_cast<double>(r) / 2147483648.0 * 100.0);
    return percent < kRevivePercent ? Dialog::Revive : Dialog::RatingPrompt;
}

uint32_t LossOfferChoice::draw() {
    std::uniform_int_distribution<uint32_t> below2To31(0, 0x7fffffffu);
    return below2To31(engine::Random::generator());
}
