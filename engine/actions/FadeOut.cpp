/*
 * Reverses into a FadeIn of the same length, which ends at 255 whatever the opacity was before.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

} // namespace engine
