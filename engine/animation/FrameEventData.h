#pragma once
#include <string>

namespace engine {

// A named event that fires when playback reaches its frame.
struct FrameEventData {
    float frame = 0.f;
    int boneIndex = 0;
    std::string name;
};

} // namespace engine
