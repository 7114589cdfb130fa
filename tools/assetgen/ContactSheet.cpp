/*
 * Packs a list of picture files onto one PNG page. Each path is loaded into a cairo surface, given
 * a cell in rows running left to right, then painted with its file name above it. Cells are placed
 * in a pass of their own before anything is drawn, because the page height is known only once the
 * last cell has its shelf. A picture that can't be loaded is reported on stderr and left out, so
 * the returned value speaks only for writing the page.
 */
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Canvas.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

// Loads any picture the generator writes (PNG or JPEG) as a cairo surface.
cairo_surface_t* load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    // ARGB8888 keeps alpha in the top byte of a 32-bit pixel, the same layout as cairo's ARGB32,
    // so the loop can work on whole integers.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    cairo_surface_flush(surface);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int outStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(out + y * outStride);
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Cairo expects colour already multiplied by alpha, while SDL delivers it
            // unmultiplied. Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) /
            // 255 = 100.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    SDL_FreeSurface(argb);
    return surface;
}

} // namespace

bool ContactSheet::write(const std::string& root, const std::vector<std::string>& pictures, const std::string& outPath) {
    struct Item {
        std::string path;
        cairo_surface_t* surface;
        int w, h;
    };
    std::vector<Item> items;
    for (const std::string& path : pictures) {
        cairo_surface_t* surface = load(root + "/" + path);
        if (!surface) {
            std::fprintf(stderr, "sheet: cannot read %s\n", path.c_str());
            continue;
        }
        // The item owns its surface until the drawing loop destroys it.
        items.push_back({path, surface, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)});
    }
    // Shelf packing, big pictures shown at half size so the page stays readable.
    const int pageWidth = 1600;
    const int label = 12;
    const int gap = 8;
    int x = gap, y = gap, shelf = 0;
    struct Placed { int x, y; double scale; };
    std::vector<Placed> placed;
    for (const Item& item : items) {
        const double scale = item.w > 400 || item.h > 400 ? 0.5 : 1.0;
        // The minimum of 90 leaves a small picture room for its label. A 620 x 780 picture is
        // halved and takes a cell of 310 x 402.
        const int w = std::max(static_cast<int>(item.w * scale), 90);
        const int h = static_cast<int>(item.h * scale) + label;
        // Cells 400 wide start at 8, 416 and 824; a fourth would need 1640, so it opens a new
        // shelf below the tallest cell.
        if (x + w + gap > pageWidth) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        placed.push_back({x, y, scale});
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    Canvas page(pageWidth, y + shelf + gap);
    cairo_t* cr = page.cr();
    for (int ty = 0; ty < page.height(); ty += 16) {
        for (int tx = 0; tx < page.width(); tx += 16) {
            const bool dark = ((tx + ty) / 16) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.55 : 0.62, dark ? 0.58 : 0.65, dark ? 0.66 : 0.72);
            cairo_rectangle(cr, tx, ty, 16, 16);
            cairo_fill(cr);
        }
    }
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Placed& p = placed[i];
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y + label);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, item.surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
        const std::string shown = item.path.substr(item.path.find_last_of('/') + 1);
        cairo_move_to(cr, p.x, p.y + 9);
        cairo_show_text(cr, shown.c_str());
        cairo_surface_destroy(item.surface);
    }
    return page.writePng(outPath);
}

} // namespace assetgen
