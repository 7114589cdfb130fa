#pragma once
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// One display slot of a bone as the armature file describes it.
struct DisplayData {
    enum class Type { Image, Empty };

    Type type = Type::Empty;
    std::string path;              // picture, relative to the resource root
    Vec2 anchor{0.5f, 0.5f};       // of the picture, at the bone's origin
    bool hasRect = false;          // a part of an atlas picture
    Rect rect;                     // picture pixels, origin top left
};

} // namespace engine
