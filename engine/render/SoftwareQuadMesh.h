#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// The triangles one quad becomes for SDL's software renderer (SDL 2.26).
//
// That rasteriser keeps a triangle's area, taken on pixel positions doubled,
// in a 32-bit int and multiplies it by the texel coordinate of the third
// corner, again in 32 bits: past 2^31 the product wraps and the texture is
// read outside the picture, which draws garbage or, when the read leaves the
// allocation, crashes. A full-frame picture at 1280x800 already gets there,
// and even at 720x1280 half of it was drawn from the wrong texels. Positions
// far off the output overflow its edge tests the same way.
//
// So the quad is first cut to the part that can show in the output, then into
// a grid of cells small enough that every product stays far below 2^31. A
// quad that fits whole (every sprite of ordinary size) comes out unchanged:
// its own four corners, or five with the centre.
class SoftwareQuadMesh {
public:
    // corners: the quad in output pixels (y down) with colours and texture
    // coordinates, bottom-left, bottom-right, top-right, top-left, as a node's
    // affine transform makes them (a parallelogram). texels: the longer side of
    // the texture, 0 for a plain fill. visible: the pixels that can be drawn.
    // aroundCentre: each cell as four triangles around its centre, never as
    // two (SdlRenderer says why). False when nothing is to be drawn: the quad
    // is off the output, flat, not finite, or would need too many cells.
    bool build(const SDL_Vertex (&corners)[4], int texels, const SDL_Rect& visible, bool aroundCentre);

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    // The cells of the last build, across and up.
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    void addCell(const SDL_Vertex (&corners)[4], double s0, double s1, double t0, double t1, bool aroundCentre);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int columns_ = 0;
    int rows_ = 0;
};

} // namespace engine
