#pragma once
#include <string>
#include <vector>

namespace assetgen {

// One display slot of a bone: a picture, or an empty slot for game code.
struct BoneDisplay {
    std::string path; // empty path: an "empty" display
    double anchorX = 0.5;
    double anchorY = 0.5;
};

// A bone and its rest pose, relative to its parent.
struct Bone {
    std::string name;
    std::string parent;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    int opacity = 255;
    int z = 0;
    int displayIndex = 0;
    std::vector<BoneDisplay> displays;
};

} // namespace assetgen
