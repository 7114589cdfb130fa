#pragma once
#include "engine/animation/BonePose.h"

namespace engine {

// One keyframe of a bone, with every member resolved: the file's missing
// members already carry the previous keyframe's values.
struct MovementFrameData {
    float frame = 0.f;
    BonePose offset;        // from the rest pose; opacity absolute
    int displayIndex = 0;   // shown from this frame on
    bool tween = true;      // interpolate towards the next keyframe
};

} // namespace engine
