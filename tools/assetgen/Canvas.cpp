/*
 * Wraps a cairo image surface and its context, from creation to PNG output.
 */
#include "tools/assetgen/Canvas.h"

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    // The context goes first, the reverse of the order in which the two were created.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::flush() const { cairo_surface_flush(surface_); }

bool Canvas::writePng(const std::string& path) const {
    flush();
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace assetgen
