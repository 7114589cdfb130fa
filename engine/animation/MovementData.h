#pragma once
#include <string>
#include <vector>

#include "engine/animation/FrameEventData.h"
#include "engine/animation/MovementBoneData.h"
#include "engine/animation/TweenEasing.h"

namespace engine {

struct MovementData {
    std::string name;
    float frames = 0.f;      // length; 0 ends at once
    float fps = 30.f;
    bool loop = false;
    float durationTo = 0.f;  // frames of blending into the first frame
    TweenEasing easing = TweenEasing::Linear;
    std::vector<MovementBoneData> bones;  // only bones that have keyframes
    std::vector<FrameEventData> events;   // in frame order
};

} // namespace engine
