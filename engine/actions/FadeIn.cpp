/*
 * Reverses the fade into a FadeOut of the same length.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

} // namespace engine
