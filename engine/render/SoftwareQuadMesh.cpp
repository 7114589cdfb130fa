#include "engine/render/SoftwareQuadMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int kFanIndices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};

// Room kept around the output, so that SDL's own clipping makes the edge.
constexpr double kMargin = 2.0;
// Longest cell side: keeps the rasteriser's per-pixel edge products inside int.
constexpr double kMaxCellSide = 2048.0;
// Half of the 2^31 the rasteriser's area-times-texel product must stay under.
constexpr double kProductLimit = 1073741824.0;
// A quad that needs more cells than this is a transform gone wild, not a picture.
constexpr int kMaxCells = 4096;

// Bound of that product for a cell of sides a and b pixels: positions are
// doubled (four times the area), a triangle's cross product is at most a * b,
// and truncating the corners to whole pixels may lengthen each side by two.
double worstProduct(double a, double b, int texels) { return 4.0 * (a + 2.0) * (b + 2.0) * (texels + 1.0); }

// The point at (s, t) of the quad: s runs bottom-left to bottom-right, t
// bottom-left to top-left. At the corners it gives them exactly.
SDL_Vertex pointAt(const SDL_Vertex (&c)[4], double s, double t) {
    const double w0 = (1 - s) * (1 - t), w1 = s * (1 - t), w2 = s * t, w3 = (1 - s) * t;
    auto mix = [&](float SDL_FPoint::*axis, SDL_FPoint SDL_Vertex::*point) {
        return static_cast<float>(w0 * (c[0].*point).*axis + w1 * (c[1].*point).*axis +
                                  w2 * (c[2].*point).*axis + w3 * (c[3].*point).*axis);
    };
    SDL_Vertex v = c[0];
    v.position = SDL_FPoint{mix(&SDL_FPoint::x, &SDL_Vertex::position), mix(&SDL_FPoint::y, &SDL_Vertex::position)};
    v.tex_coord = SDL_FPoint{mix(&SDL_FPoint::x, &SDL_Vertex::tex_coord), mix(&SDL_FPoint::y, &SDL_Vertex::tex_coord)};
    return v;
}

bool finite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.tex_coord.x) &&
           std::isfinite(v.tex_coord.y);
}

} // namespace

bool SoftwareQuadMesh::build(const SDL_Vertex (&corners)[4], int texels, const SDL_Rect& visible,
                             bool aroundCentre) {
    vertices_.clear();
    indices_.clear();
    columns_ = rows_ = 0;
    if (visible.w <= 0 || visible.h <= 0) return false;
    for (const SDL_Vertex& v : corners)
        if (!finite(v)) return false;

    // Which part of the quad (in s, t) the output shows: the corners of the
    // visible rectangle carried back through the quad's affine map.
    const double ox = corners[0].position.x, oy = corners[0].position.y;
    const double e1x = corners[1].position.x - ox, e1y = corners[1].position.y - oy;
    const double e2x = corners[3].position.x - ox, e2y = corners[3].position.y - oy;
    const double det = e1x * e2y - e1y * e2x;
    if (!(std::fabs(det) > 1e-9)) return false;
    double sLow = 1.0, sHigh = 0.0, tLow = 1.0, tHigh = 0.0;
    const double xs[2] = {visible.x - kMargin, visible.x + visible.w + kMargin};
    const double ys[2] = {visible.y - kMargin, visible.y + visible.h + kMargin};
    for (double x : xs) {
        for (double y : ys) {
            const double dx = x - ox, dy = y - oy;
            const double s = (dx * e2y - dy * e2x) / det, t = (e1x * dy - e1y * dx) / det;
            sLow = std::min(sLow, s);
            sHigh = std::max(sHigh, s);
            tLow = std::min(tLow, t);
            tHigh = std::max(tHigh, t);
        }
    }
    sLow = std::max(sLow, 0.0);
    sHigh = std::min(sHigh, 1.0);
    tLow = std::max(tLow, 0.0);
    tHigh = std::min(tHigh, 1.0);
    if (!(sLow < sHigh && tLow < tHigh)) return false;

    const double across = std::hypot(e1x, e1y) * (sHigh - sLow);
    const double up = std::hypot(e2x, e2y) * (tHigh - tLow);
    double columns = std::max(1.0, std::ceil(across / kMaxCellSide));
    double rows = std::max(1.0, std::ceil(up / kMaxCellSide));
    while (worstProduct(across / columns, up / rows, texels) >= kProductLimit && columns * rows <= kMaxCells) {
        if (across / columns >= up / rows) {
            columns *= 2;
        } else {
            rows *= 2;
        }
    }
    if (columns * rows > kMaxCells) {
        Log::warningOnce("SoftwareQuadMesh: a quad too large for the software renderer is not drawn");
        return false;
    }
    columns_ = static_cast<int>(columns);
    rows_ = static_cast<int>(rows);

    const double xMin = visible.x - kMargin, xMax = visible.x + visible.w + kMargin;
    const double yMin = visible.y - kMargin, yMax = visible.y + visible.h + kMargin;
    for (int row = 0; row < rows_; ++row) {
        const double t0 = tLow + (tHigh - tLow) * row / rows_;
        const double t1 = row + 1 == rows_ ? tHigh : tLow + (tHigh - tLow) * (row + 1) / rows_;
        for (int column = 0; column < columns_; ++column) {
            const double s0 = sLow + (sHigh - sLow) * column / columns_;
            const double s1 = column + 1 == columns_ ? sHigh : sLow + (sHigh - sLow) * (column + 1) / columns_;
            addCell(corners, s0, s1, t0, t1, aroundCentre);
            // A cell wholly outside the output is dropped again.
            const SDL_Vertex* cell = &vertices_[vertices_.size() - (aroundCentre ? 5 : 4)];
            float minX = cell[0].position.x, maxX = minX, minY = cell[0].position.y, maxY = minY;
            for (int i = 1; i < 4; ++i) {
                minX = std::min(minX, cell[i].position.x);
                maxX = std::max(maxX, cell[i].position.x);
                minY = std::min(minY, cell[i].position.y);
                maxY = std::max(maxY, cell[i].position.y);
            }
            if (maxX < xMin || minX > xMax || maxY < yMin || minY > yMax) {
                vertices_.resize(vertices_.size() - (aroundCentre ? 5 : 4));
                indices_.resize(indices_.size() - (aroundCentre ? 12 : 6));
            }
        }
    }
    return !indices_.empty();
}

void SoftwareQuadMesh::addCell(const SDL_Vertex (&corners)[4], double s0, double s1, double t0, double t1,
                               bool aroundCentre) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(pointAt(corners, s0, t0));
    vertices_.push_back(pointAt(corners, s1, t0));
    vertices_.push_back(pointAt(corners, s1, t1));
    vertices_.push_back(pointAt(corners, s0, t1));
    if (aroundCentre) {
        vertices_.push_back(pointAt(corners, (s0 + s1) * 0.5, (t0 + t1) * 0.5));
        for (int index : kFanIndices) indices_.push_back(base + index);
    } else {
        for (int index : kQuadIndices) indices_.push_back(base + index);
    }
}

} // namespace engine
