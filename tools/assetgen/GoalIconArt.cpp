/*
 * Puts the goal icons together by reading back pictures the sink has already written and stacking
 * them at their own size. An icon lists its layers from the bottom up, and it is written only when
 * compose could load every one of them.
 */
#include "tools/assetgen/GoalIconArt.h"
#include "tools/assetgen/Palette.h"
#include <cairo.h>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Lays the pictures centred on one canvas, in order; false when one is missing.
bool compose(AssetSink& sink, const Canvas& canvas, const std::vector<std::string>& layers) {
    for (const std::string& layer : layers) {
        if (!sink.written(layer)) {
            sink.fail("goal icon: picture " + layer + " was not written");
            return false;
        }
        cairo_surface_t* picture = cairo_image_surface_create_from_png(sink.fullPath(layer).c_str());
        // Cairo returns an error surface, not null, when the file cannot be read. The status is
        // therefore the test, and the surface has to be destroyed either way.
        const bool loaded = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
        if (loaded) {
            // A picture larger than the canvas gets a negative offset and is cropped evenly: 84 px
            // on 80 starts at -2.
            const double x = (canvas.width() - cairo_image_surface_get_width(picture)) / 2.0;
            const double y = (canvas.height() - cairo_image_surface_get_height(picture)) / 2.0;
            cairo_set_source_surface(canvas.cr(), picture, x, y);
            cairo_paint(canvas.cr());
        }
        cairo_surface_destroy(picture);
        if (!loaded) {
            sink.fail("goal icon: cannot read " + layer);
            return false;
        }
    }
    return true;
}

} // namespace

void GoalIconArt::generate(AssetSink& sink) {
    auto icon = [&](const std::string& key, const std::vector<std::string>& layers) {
        Canvas canvas(kSize, kSize);
        // A failed icon is skipped after compose has reported it, and the others are still made.
        if (compose(sink, canvas, layers)) sink.picture("UI/UI/goal/goal_" + key + ".png", canvas);
    };
    for (int i = 0; i < Palette::kColourCount; ++i) {
        const std::string name = std::string("bubble_") + Palette::colourName(i);
        icon(Palette::colourName(i), {"tx_effect/" + name + "/" + name + ".png"});
    }
    // The eyes must follow the body, or it would cover them.
    icon("cat", {"tx_effect/tx_cat/tx_cat.png", "tx_effect/tx_cat/tx_cat_eyes_open.png", "tx_effect/tx_cat/tx_cat_shine.png"});
    icon("star", {"tx_effect/tx_star/tx_star.png", "tx_effect/tx_star/tx_star_star.png"});
}

} // namespace assetgen
