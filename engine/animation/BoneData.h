#pragma once
#include <string>
#include <vector>

#include "engine/animation/BonePose.h"
#include "engine/animation/DisplayData.h"

namespace engine {

struct BoneData {
    std::string name;
    int parentIndex = -1;   // index of a bone listed earlier, or -1 for a root bone
    BonePose rest;          // relative to the parent bone
    int z = 0;              // drawing order among siblings; ties keep listing order
    int displayIndex = 0;   // rest display; -1 draws nothing
    std::vector<DisplayData> displays;
};

} // namespace engine
