// SDL's software renderer draws a picture that covers the whole frame, at the
// frame sizes of common screens, with the right texels and without a crash;
// and the mesh it is given keeps every triangle inside that rasteriser's
// 32-bit arithmetic.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SoftwareQuadMesh.h"
#include "engine/render/Texture.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

// A picture whose red runs with x and green with y, as 8-bit steps.
Texture* gradient(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 256 / w), static_cast<Uint8>(y * 256 / h),
                                 0, 255);
    }
    Texture* texture = Texture::createWithSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

struct FrameCase {
    int width, height;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class FullFramePicture : public ::testing::TestWithParam<FrameCase> {};

// The 720 x 1280 background stretched over the whole frame, as the level's
// backdrop is on a wide screen: every probed pixel shows the texel under it.
TEST_P(FullFramePicture, ShowsTheTexelUnderEveryPixel) {
    const FrameCase frame = GetParam();
    std::unique_ptr<OffscreenBackend> target = OffscreenBackend::create(frame.width, frame.height);
    ASSERT_TRUE(target);
    Texture* picture = gradient(720, 1280);
    ASSERT_NE(picture, nullptr);
    // The picture is the engine's pool's to release; the pool is emptied at the end.
    struct EmptyPoolAtEnd {
        ~EmptyPoolAtEnd() { AutoreleasePool::getInstance().clear(); }
    } emptyPool;
    // Content space is the frame in pixels, y up.
    target->setViewTransform({1.f, 0.f, 0.f, -1.f, 0.f, static_cast<float>(frame.height)});
    target->beginFrame(kBlack);
    target->drawTexture(picture, Rect(0, 0, 720, 1280), Rect(0, 0, frame.width, frame.height),
                        AffineTransform::identity(), kWhite);
    target->endFrame();

    for (int j = 0; j < 9; ++j) {
        for (int i = 0; i < 9; ++i) {
            const int x = 2 + (frame.width - 5) * i / 8, y = 2 + (frame.height - 5) * j / 8;
            const float u = (x + 0.5f) / frame.width, v = (y + 0.5f) / frame.height;
            const Color4B expected{static_cast<uint8_t>(static_cast<int>(u * 720) * 256 / 720),
                                   static_cast<uint8_t>(static_cast<int>(v * 1280) * 256 / 1280), 0, 255};
            EXPECT_TRUE(colorNear(target->pixelAt(x, y), expected, 4)) << "at " << x << "," << y;
        }
    }
    // The picture goes before the renderer that holds its copy.
    AutoreleasePool::getInstance().clear();
}

INSTANTIATE_TEST_SUITE_P(CommonScreens, FullFramePicture,
                         ::testing::Values(FrameCase{720, 1280}, FrameCase{1280, 800}, FrameCase{1024, 768},
                                           FrameCase{1280, 1024}, FrameCase{940, 800}, FrameCase{2000, 1280},
                                           FrameCase{1080, 2400}, FrameCase{1080, 2340}, FrameCase{2048, 2732}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// What SDL 2.26's SDL_SW_BlitTriangle computes in 32-bit ints for one
// triangle, carried out in 64 bits: true when none of it leaves int range.
bool staysInIntRange(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH,
                     const SDL_Rect& output) {
    struct P {
        int64_t x, y;
    };
    auto dst = [](const SDL_Vertex& v) { return P{int64_t(int(v.position.x)) * 2, int64_t(int(v.position.y)) * 2}; };
    auto src = [&](const SDL_Vertex& v) { return P{int(v.tex_coord.x * texW), int(v.tex_coord.y * texH)}; };
    const P d[3] = {dst(a), dst(b), dst(c)};
    const P s[3] = {src(a), src(b), src(c)};
    auto cross = [](const P& p, const P& q, int64_t x, int64_t y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    auto fits = [](int64_t v) { return v > INT32_MIN && v < INT32_MAX; };
    const int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;
    if (!fits(area) || !fits(s[2].x * std::llabs(area)) || !fits(s[2].y * std::llabs(area))) return false;
    // The edge functions at the corners of the drawn box (they are linear).
    int64_t minX = std::min({d[0].x, d[1].x, d[2].x}) / 2, maxX = std::max({d[0].x, d[1].x, d[2].x}) / 2;
    int64_t minY = std::min({d[0].y, d[1].y, d[2].y}) / 2, maxY = std::max({d[0].y, d[1].y, d[2].y}) / 2;
    minX = std::max<int64_t>(minX, output.x);
    maxX = std::min<int64_t>(maxX, output.x + output.w);
    minY = std::max<int64_t>(minY, output.y);
    maxY = std::min<int64_t>(maxY, output.y + output.h);
    if (minX >= maxX || minY >= maxY) return true;
    for (int64_t x : {minX, maxX}) {
        for (int64_t y : {minY, maxY}) {
            for (int e = 0; e < 3; ++e)
                if (!fits(cross(d[e], d[(e + 1) % 3], x * 2 + 1, y * 2 + 1))) return false;
        }
    }
    return true;
}

struct QuadCase {
    const char* name;
    // The quad's corners in pixels: bottom-left, then its two edges.
    float x, y, acrossX, acrossY, upX, upY;
    bool quarterTurned;
};

void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.name; }

class MeshCase : public ::testing::TestWithParam<QuadCase> {};

// Every triangle stays inside the rasteriser's int range, and the triangles
// cover what the output shows of the quad, with the quad's own texture
// coordinates, and nothing beside it.
TEST_P(MeshCase, KeepsEveryTriangleInIntRangeAndCoversTheVisibleQuad) {
    const QuadCase q = GetParam();
    constexpr int kTexW = 720, kTexH = 1280;
    const SDL_Rect output{0, 0, 1280, 800};
    SDL_Vertex corners[4];
    const float px[4] = {q.x, q.x + q.acrossX, q.x + q.acrossX + q.upX, q.x + q.upX};
    const float py[4] = {q.y, q.y + q.acrossY, q.y + q.acrossY + q.upY, q.y + q.upY};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) corners[i] = SDL_Vertex{{px[i], py[i]}, {255, 255, 255, 255}, {us[i], vs[i]}};

    SoftwareQuadMesh mesh;
    ASSERT_TRUE(mesh.build(corners, 1280, output, q.quarterTurned));
    const std::vector<SDL_Vertex>& v = mesh.vertices();
    const std::vector<int>& index = mesh.indices();
    ASSERT_EQ(index.size() % 3, 0u);
    for (size_t i = 0; i < index.size(); i += 3)
        EXPECT_TRUE(staysInIntRange(v[index[i]], v[index[i + 1]], v[index[i + 2]], kTexW, kTexH, output))
            << "triangle " << i / 3;

    // Pixel centres over the output: inside the quad they meet a triangle
    // giving the quad's texture coordinate there; outside, none.
    const double det = double(q.acrossX) * q.upY - double(q.acrossY) * q.upX;
    for (float y = 0.5f; y < output.h; y += 37.f) {
        for (float x = 0.5f; x < output.w; x += 41.f) {
            const double dx = x - q.x, dy = y - q.y;
            const double s = (dx * q.upY - dy * q.upX) / det, t = (q.acrossX * dy - q.acrossY * dx) / det;
            const double edge = std::min({s, 1 - s, t, 1 - t});
            if (std::fabs(edge) < 1e-3) continue;
            bool met = false;
            for (size_t i = 0; i < index.size() && !met; i += 3) {
                const SDL_Vertex &a = v[index[i]], &b = v[index[i + 1]], &c = v[index[i + 2]];
                const double area = double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                    double(b.position.y - a.position.y) * (c.position.x - a.position.x);
                if (area == 0) continue;
                const double wb = ((x - a.position.x) * (c.position.y - a.position.y) -
                                   (y - a.position.y) * (c.position.x - a.position.x)) / area;
                const double wc = ((b.position.x - a.position.x) * (y - a.position.y) -
                                   (b.position.y - a.position.y) * (x - a.position.x)) / area;
                if (wb < -1e-6 || wc < -1e-6 || wb + wc > 1 + 1e-6) continue;
                met = true;
                const double u = a.tex_coord.x + wb * (b.tex_coord.x - a.tex_coord.x) + wc * (c.tex_coord.x - a.tex_coord.x);
                const double w = a.tex_coord.y + wb * (b.tex_coord.y - a.tex_coord.y) + wc * (c.tex_coord.y - a.tex_coord.y);
                EXPECT_NEAR(u, s, 1e-3) << "at " << x << "," << y;
                EXPECT_NEAR(w, 1 - t, 1e-3) << "at " << x << "," << y;
            }
            EXPECT_EQ(met, edge > 0) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quads, MeshCase,
    ::testing::Values(QuadCase{"FullFrame", 0, 800, 1280, 0, 0, -800, false},
                      QuadCase{"FullFrameQuarterTurned", 1280, 800, 0, -800, -1280, 0, true},
                      QuadCase{"ZoomedTwentyTimes", -12000, 14000, 25600, 0, 0, -16000, false},
                      QuadCase{"TurnedAndZoomed", -9000, 400, 14000, 14000, 14000, -14000, false},
                      QuadCase{"HalfOffTheLeft", -3000, 700, 4000, 0, 0, -600, false},
                      QuadCase{"SmallSprite", 100, 200, 40, 0, 0, -20, false}),
    [](const ::testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

// The cause itself: handed whole, the frame's first triangle wraps, at the
// design size too.
TEST(SoftwareQuadMesh, AWholeFrameTriangleLeavesTheRasterisersIntRange) {
    for (const FrameCase frame : {FrameCase{720, 1280}, FrameCase{1280, 800}}) {
        SCOPED_TRACE(frame.width);
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        const SDL_Vertex bottomLeft{{0, h}, {255, 255, 255, 255}, {0, 1}};
        const SDL_Vertex bottomRight{{w, h}, {255, 255, 255, 255}, {1, 1}};
        const SDL_Vertex topRight{{w, 0}, {255, 255, 255, 255}, {1, 0}};
        EXPECT_FALSE(staysInIntRange(bottomLeft, bottomRight, topRight, 720, 1280,
                                     SDL_Rect{0, 0, frame.width, frame.height}));
    }
}

TEST(SoftwareQuadMesh, HandsAnOrdinarySpriteOverUnchanged) {
    const SDL_Vertex corners[4] = {{{100.25f, 220.5f}, {9, 8, 7, 6}, {0.1f, 0.9f}},
                                   {{140.25f, 220.5f}, {9, 8, 7, 6}, {0.6f, 0.9f}},
                                   {{140.25f, 200.5f}, {9, 8, 7, 6}, {0.6f, 0.2f}},
                                   {{100.25f, 200.5f}, {9, 8, 7, 6}, {0.1f, 0.2f}}};
    SoftwareQuadMesh mesh;
    ASSERT_TRUE(mesh.build(corners, 256, SDL_Rect{0, 0, 720, 1280}, false));
    ASSERT_EQ(mesh.vertices().size(), 4u);
    EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices()[i].position.x, corners[i].position.x);
        EXPECT_EQ(mesh.vertices()[i].position.y, corners[i].position.y);
        EXPECT_EQ(mesh.vertices()[i].tex_coord.x, corners[i].tex_coord.x);
        EXPECT_EQ(mesh.vertices()[i].tex_coord.y, corners[i].tex_coord.y);
        EXPECT_EQ(mesh.vertices()[i].color.r, 9);
    }
    ASSERT_TRUE(mesh.build(corners, 256, SDL_Rect{0, 0, 720, 1280}, true));
    EXPECT_EQ(mesh.vertices().size(), 5u);
    EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}));
}

TEST(SoftwareQuadMesh, DrawsNothingOfAQuadItCannotShow) {
    const float inf = INFINITY, nan = NAN;
    struct Case {
        const char* name;
        float x0, y0, x1, y1;  // bottom-left and top-right corners
    };
    const Case cases[] = {
        {"off the output", 2000, 300, 2100, 200},
        {"flat", 100, 300, 100, 200},
        {"infinite", -inf, 300, 100, 200},
        {"not a number", nan, 300, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_Vertex corners[4] = {{{c.x0, c.y0}, {255, 255, 255, 255}, {0, 1}},
                                       {{c.x1, c.y0}, {255, 255, 255, 255}, {1, 1}},
                                       {{c.x1, c.y1}, {255, 255, 255, 255}, {1, 0}},
                                       {{c.x0, c.y1}, {255, 255, 255, 255}, {0, 0}}};
        SoftwareQuadMesh mesh;
        EXPECT_FALSE(mesh.build(corners, 64, SDL_Rect{0, 0, 1280, 800}, false));
        EXPECT_TRUE(mesh.indices().empty());
    }
}

} // namespace
} // namespace rendertest
