#pragma once
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Gaussian-like blur (three box passes) over a whole canvas, for soft
// shadows and glows that cairo cannot draw by itself.
class SoftBlur {
public:
    static void apply(const Canvas& canvas, int radius);
};

} // namespace assetgen
