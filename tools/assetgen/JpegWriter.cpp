#include "tools/assetgen/JpegWriter.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>

namespace assetgen {

bool JpegWriter::write(const Canvas& canvas, const std::string& path, int quality) {
    canvas.flush();
    // Cairo's ARGB32 is native-endian 0xAARRGGBB, which is SDL's ARGB8888; the
    // background is opaque, so premultiplication changes nothing.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(canvas.surface()), canvas.width(), canvas.height(), 32,
        cairo_image_surface_get_stride(canvas.surface()), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        std::fprintf(stderr, "cannot wrap the picture for %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SaveJPG(surface, path.c_str(), quality) == 0;
    if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace assetgen
