/*
 * Composites a PNG the run has already produced onto a canvas, and reports through the sink when
 * the path was never written or cairo cannot load it.
 */
#include "tools/assetgen/WrittenPicture.h"

#include <cairo.h>

namespace assetgen {

bool WrittenPicture::paint(AssetSink& sink, const Canvas& canvas, const std::string& path, double cx, double cy,
                           double scale) {
    if (!sink.written(path)) {
        sink.fail("picture " + path + " is used before it was written");
        return false;
    }
    cairo_surface_t* picture = cairo_image_surface_create_from_png(sink.fullPath(path).c_str());
    const bool loaded = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
    if (loaded) {
        cairo_t* cr = canvas.cr();
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, scale, scale);
        // The offset is in unscaled picture units, because the scale is already set: a 100 by 60
        // picture gets -50, -30, which puts its middle on (cx, cy) at any scale.
        cairo_set_source_surface(cr, picture, -cairo_image_surface_get_width(picture) / 2.0,
                                 -cairo_image_surface_get_height(picture) / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        sink.fail("cannot read " + path);
    }
    // Cairo hands back an error surface rather than null, so a failed load is destroyed too.
    cairo_surface_destroy(picture);
    return loaded;
}

} // namespace assetgen
