#pragma once
#include "tools/assetgen/Canvas.h"
#include <string>

namespace assetgen {

// Writes an opaque canvas as a JPEG file (through SDL_image, the one JPEG
// writer the project already depends on).
class JpegWriter {
public:
    static bool write(const Canvas& canvas, const std::string& path, int quality);
};

} // namespace assetgen
