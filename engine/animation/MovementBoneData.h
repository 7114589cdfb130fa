#pragma once
#include <vector>

#include "engine/animation/MovementFrameData.h"

namespace engine {

// The keyframes of one bone in one movement, in increasing frame order.
struct MovementBoneData {
    int boneIndex = 0;
    std::vector<MovementFrameData> frames;
};

} // namespace engine
