/*
 * Blurs a canvas in place by averaging neighbouring bytes in cairo's pixel memory. Each of three
 * passes runs along the rows and then the columns, and the repeated averaging rounds the box into
 * a bell shape.
 */
#include "tools/assetgen/SoftBlur.h"
#include <cstdint>
#include <vector>

namespace assetgen {

namespace {

// One box pass along a line of `count` pixels `step` apart; premultiplied
// channels blur independently, which keeps colours right at the edges.
void boxLine(uint8_t* first, int count, int step, int radius, std::vector<uint32_t>& line) {
    line.resize(static_cast<size_t>(count));
    for (int c = 0; c < 4; ++c) {
        // Copied first, because the loop below overwrites pixels whose old values it still has to
        // subtract.
        for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = first[i * step + c];
        const int window = 2 * radius + 1;
        uint32_t sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < count) sum += line[static_cast<size_t>(i)];
        }
        for (int i = 0; i < count; ++i) {
            // Pixels past the ends count as zero while the divisor stays whole. With radius 1, a
            // lone 255 becomes (255 + 1) / 3 = 85 on three pixels.
            first[i * step + c] = static_cast<uint8_t>((sum + window / 2) / window);
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0) sum -= line[static_cast<size_t>(out)];
            if (in < count) sum += line[static_cast<size_t>(in)];
        }
    }
}

} // namespace

void SoftBlur::apply(const Canvas& canvas, int radius) {
    if (radius <= 0) return;
    canvas.flush();
    uint8_t* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    const int w = canvas.width();
    const int h = canvas.height();
    // Halved because the passes add up: radius 7 gives 3 per pass, a reach of 9 pixels.
    const int passRadius = radius / 2 > 0 ? radius / 2 : 1;
    std::vector<uint32_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) boxLine(data + y * stride, w, 4, passRadius, line);
        for (int x = 0; x < w; ++x) boxLine(data + x * 4, h, stride, passRadius, line);
    }
    cairo_surface_mark_dirty(canvas.surface());
}

} // namespace assetgen
