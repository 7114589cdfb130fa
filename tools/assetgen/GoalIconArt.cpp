#include "tools/assetgen/GoalIconArt.h"
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/GemArt.h"
#include "tools/assetgen/PaintKit.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/WrittenPicture.h"
#include <cairo.h>
#include <string>
#include <vector>

namespace assetgen {

namespace {

const Rgb kCrystal = Rgb::hex(0xA8ECFF);
// The cat's head (44 units across) inside the gem's table and bezel.
constexpr double kCatInGemScale = 0.62;

// Lays the pictures centred on one canvas, in order; false when one is missing.
bool compose(AssetSink& sink, const Canvas& canvas, const std::vector<std::string>& layers) {
    for (const std::string& layer : layers) {
        if (!WrittenPicture::paint(sink, canvas, layer, canvas.width() / 2.0, canvas.height() / 2.0)) return false;
    }
    return true;
}

// A clear gem with the cat's head inside, as big as the board's gems.
void paintCatInGem(const Canvas& canvas) {
    const double c = canvas.width() / 2.0;
    GemArt::paintGem(canvas, c, c, kCrystal);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_translate(cr, c, c + 1);
    cairo_scale(cr, kCatInGemScale, kCatInGemScale);
    cairo_push_group(cr);
    BubbleArt::paintCatFace(cr, 0, 0);
    BubbleArt::paintCatEyes(cr, 0, 0);
    cairo_pop_group_to_source(cr);
    // Seen through the stone.
    cairo_paint_with_alpha(cr, 0.9);
    cairo_restore(cr);
    PaintKit::glint(cr, c - 9, c - 10, 6, 0.95);
}

} // namespace

void GoalIconArt::generate(AssetSink& sink) {
    auto icon = [&](const std::string& key, const std::vector<std::string>& layers) {
        Canvas canvas(kSize, kSize);
        if (compose(sink, canvas, layers)) sink.picture("UI/UI/goal/goal_" + key + ".png", canvas);
    };
    for (int i = 0; i < Palette::kColourCount; ++i) {
        const std::string name = std::string("bubble_") + Palette::colourName(i);
        icon(Palette::colourName(i), {"tx_effect/" + name + "/" + name + ".png"});
    }
    // The gem goal: the board shows gems, and each one broken frees the cat
    // inside it, which flies to the icon.
    {
        Canvas canvas(kSize, kSize);
        paintCatInGem(canvas);
        sink.picture("UI/UI/goal/goal_cat.png", canvas);
    }
    icon("star", {"tx_effect/tx_star/tx_star.png", "tx_effect/tx_star/tx_star_star.png"});
}

} // namespace assetgen
