#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// Through OpenGL (Mesa's software rasteriser under a virtual X server, as a
// window without a GPU draws) the renderer leaves out what would not show:
// a picture's transparent margin, the part of a quad under a later opaque
// band. The frame's pixels are those of drawing everything whole.
namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::Rect;

// Keeps each finished frame's pixels, read back before it is shown.
class ReadBackRenderer : public engine::SdlRenderer {
public:
    explicit ReadBackRenderer(SDL_Renderer* renderer) { adoptRenderer(renderer); }
    ~ReadBackRenderer() override { releaseRenderer(); }

    Color4B pixelAt(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
        return at + 3 < pixels_.size() ? Color4B(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3])
                                       : Color4B(0, 0, 0, 0);
    }
    bool savePng(const std::string&) override { return false; }

protected:
    void presentFrame() override {
        SDL_GetRendererOutputSize(getSdlRenderer(), &width_, &height_);
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
        SDL_RenderReadPixels(getSdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4);
        SDL_RenderPresent(getSdlRenderer());
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

// The display stack (X, Mesa, D-Bus) leaks at exit from a driver that is
// unloaded by then, so no suppression can name it: what it allocates while
// the test holds this is not reported.
class DisplayStackAllocations {
public:
#ifdef __SANITIZE_ADDRESS__
    DisplayStackAllocations() { __lsan_disable(); }
    ~DisplayStackAllocations() { __lsan_enable(); }
#endif
};

bool near(const Color4B& a, const Color4B& b) {
    const auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// A retained picture of w x h, transparent but for what paint fills in; null
// when it cannot be made.
engine::Texture* retainedPicture(int w, int h, const std::function<void(SDL_Surface*)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    paint(surface);
    engine::Texture* texture = engine::Texture::createWithSurface(surface);
    SDL_FreeSurface(surface);
    if (texture) texture->retain();
    return texture;
}

// The largest difference of a colour channel between two frames' pixels.
int largestDifference(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    return worst;
}

class WindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(display_.start()) << "Xvfb did not start";
        setenv("DISPLAY", display_.name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("renderer", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_Renderer* gl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!gl) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
        renderer_ = std::make_unique<ReadBackRenderer>(gl);
        renderer_->setViewTransform({0.5f, 0.f, 0.f, -0.5f, 0.f, 640.f});
    }
    void TearDown() override {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The design point's pixel.
    Color4B probe(float x, float y) const {
        return renderer_->pixelAt(static_cast<int>(x * 0.5f), static_cast<int>((1280.f - y) * 0.5f));
    }

    DisplayStackAllocations displayStack_;
    VirtualDisplay display_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<ReadBackRenderer> renderer_;
};

TEST_F(WindowRendererTest, DrawsOnlyWhatShowsAndTheSamePixels) {
    const double screen = 360.0 * 640.0;
    const AffineTransform id = AffineTransform::identity();
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);

    // 40 x 40, red in the middle 20 x 20, a faint corner pixel, the rest transparent.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const SDL_Rect middle{10, 10, 20, 20}, corner{2, 37, 1, 1};
    SDL_FillRect(surface, &middle, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &corner, SDL_MapRGBA(surface->format, 0, 0, 255, 40));
    engine::Texture* framed = engine::Texture::createWithSurface(surface);
    SDL_FreeSurface(surface);
    ASSERT_NE(framed, nullptr);
    framed->retain();

    // Only the 30 x 30 visible part, at 2 pixels a texel, is drawn over the green.
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    renderer_->fillRect(Rect(0, 0, 720, 1280), id, green);
    renderer_->drawTexture(framed, Rect(0, 0, 40, 40), Rect(0, 0, 160, 160), AffineTransform::translation(280, 560),
                           Color4B(255, 255, 255, 255));
    renderer_->endFrame();
    EXPECT_NEAR(renderer_->getLastFrameOverdraw(), 1.0 + 60.0 * 60.0 / screen, 1e-4);
    EXPECT_TRUE(near(probe(360, 640), red));
    EXPECT_TRUE(near(probe(360 + 70, 640), green));
    EXPECT_TRUE(near(probe(282, 562), green));

    // A quad within an opaque band over the bottom half is left out; of one
    // reaching above it only the part above (and a pixel row under) is drawn.
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    renderer_->fillRect(Rect(100, 100, 200, 200), id, red);
    renderer_->fillRect(Rect(400, 0, 200, 800), id, green);
    renderer_->fillRect(Rect(0, 0, 720, 640), id, blue);
    renderer_->endFrame();
    EXPECT_NEAR(renderer_->getLastFrameOverdraw(), 1.0 + 0.5 + 100.0 * 81.0 / screen, 1e-4);
    EXPECT_TRUE(near(probe(500, 700), green));
    EXPECT_TRUE(near(probe(500, 790), green));
    EXPECT_TRUE(near(probe(500, 630), blue));
    EXPECT_TRUE(near(probe(200, 200), blue));
    EXPECT_TRUE(near(probe(100, 1000), Color4B(0, 0, 0, 255)));
    framed->release();
    engine::AutoreleasePool::getInstance().clear();
}

// Quads of one picture in a row go to SDL together; what lies between them,
// a colour or a clip, still keeps its place in the order.
TEST_F(WindowRendererTest, QuadsDrawnTogetherKeepTheirOrderAndClips) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    engine::Texture* red = engine::Texture::createWithSurface(surface);
    SDL_FreeSurface(surface);
    ASSERT_NE(red, nullptr);
    red->retain();
    const AffineTransform id = AffineTransform::identity();
    const Color4B white(255, 255, 255, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    const Rect square(0, 0, 100, 100);

    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    renderer_->fillRect(Rect(0, 0, 720, 1280), id, green);
    renderer_->drawTexture(red, Rect(0, 0, 20, 20), square, AffineTransform::translation(100, 100), white);
    renderer_->drawTexture(red, Rect(0, 0, 20, 20), square, AffineTransform::translation(300, 100), white);
    // Over the second square's right half, under the third.
    renderer_->fillRect(Rect(350, 50, 200, 200), id, blue);
    renderer_->drawTexture(red, Rect(0, 0, 20, 20), square, AffineTransform::translation(500, 100), white);
    // Faint red over the green: drawn blended, not with the opaque ones.
    renderer_->drawTexture(red, Rect(0, 0, 20, 20), square, AffineTransform::translation(100, 600),
                           Color4B(255, 255, 255, 128));
    renderer_->drawTexture(red, Rect(0, 0, 20, 20), square, AffineTransform::translation(300, 600), white);
    // Clipped to its left half, then one unclipped.
    renderer_->pushClip(Rect(500, 600, 50, 100), id);
    renderer_->drawTexture(red, Rect(0, 0, 20, 20), square, AffineTransform::translation(500, 600), white);
    renderer_->popClip();
    renderer_->drawTexture(red, Rect(0, 0, 20, 20), square, AffineTransform::translation(100, 900), white);
    renderer_->endFrame();

    struct Probe {
        float x, y;
        Color4B expected;
    };
    const Probe probes[] = {
        {150, 150, Color4B(255, 0, 0, 255)}, {320, 150, Color4B(255, 0, 0, 255)}, {380, 150, blue},
        {450, 150, blue},                    {520, 150, Color4B(255, 0, 0, 255)}, {580, 150, Color4B(255, 0, 0, 255)},
        {150, 650, Color4B(128, 127, 0, 255)}, {350, 650, Color4B(255, 0, 0, 255)},
        {520, 650, Color4B(255, 0, 0, 255)}, {580, 650, green}, {150, 950, Color4B(255, 0, 0, 255)},
    };
    for (const Probe& p : probes) {
        const Color4B got = probe(p.x, p.y);
        EXPECT_TRUE(near(got, p.expected)) << "at " << p.x << "," << p.y << ": " << int(got.r) << "," << int(got.g)
                                           << "," << int(got.b);
    }
    red->release();
    engine::AutoreleasePool::getInstance().clear();
}

// A picture with transparent corners is drawn as the polygon its diagonal
// cuts leave: the pixels are those of a twin that cannot be cut.
TEST_F(WindowRendererTest, TransparentCornersAreCutOffWithTheSamePixels) {
    // 40 x 40, a red diamond |x - 19.5| + |y - 19.5| <= 16 in a transparent
    // square; the twin has a faint pixel in each corner as well.
    const auto makePicture = [](bool faintCorners) {
        return retainedPicture(40, 40, [faintCorners](SDL_Surface* surface) {
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool inside = std::fabs(x - 19.5f) + std::fabs(y - 19.5f) <= 16.f;
                    const bool corner = faintCorners && (x == 0 || x == 39) && (y == 0 || y == 39);
                    const SDL_Rect pixel{x, y, 1, 1};
                    if (inside || corner)
                        SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, 255, 0, 0, inside ? 255 : 1));
                }
        });
    };
    engine::Texture* diamond = makePicture(false);
    engine::Texture* twin = makePicture(true);
    ASSERT_NE(diamond, nullptr);
    ASSERT_NE(twin, nullptr);
    // Each diagonal keeps a pixel's margin outside the diamond's edge.
    const float expectedCuts[4] = {21.f, 21.f, 21.f, 21.f};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(diamond->getCoverage().corners[corner], expectedCuts[corner]) << "corner " << corner;
        EXPECT_EQ(twin->getCoverage().corners[corner], 0.f) << "corner " << corner;
    }

    const AffineTransform id = AffineTransform::identity();
    const auto draw = [&](engine::Texture* picture, float size, float degrees) {
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        renderer_->fillRect(Rect(0, 0, 720, 1280), id, Color4B(0, 128, 0, 255));
        const AffineTransform world =
            AffineTransform::translation(200.f, 400.f).concat(AffineTransform::rotationClockwise(degrees));
        renderer_->drawTexture(picture, Rect(0, 0, 40, 40), Rect(-size / 2.f, -size / 2.f, size, size), world,
                               Color4B(255, 255, 255, 255));
        renderer_->endFrame();
        std::vector<Color4B> pixels;
        for (int y = 380; y < 500; ++y)
            for (int x = 40; x < 160; ++x) pixels.push_back(renderer_->pixelAt(x, y));
        return pixels;
    };
    struct Case {
        const char* name;
        float size, degrees;
    };
    // Design units at half a pixel each: 80 is a texel a pixel.
    const Case cases[] = {{"texel for texel", 80.f, 0.f}, {"one and a half, filtered", 120.f, 0.f},
                          {"turned", 120.f, 30.f}, {"twice, turned a quarter", 160.f, 90.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Color4B> uncut = draw(twin, c.size, c.degrees);
        const std::vector<Color4B> cut = draw(diamond, c.size, c.degrees);
        EXPECT_LE(largestDifference(cut, uncut), 2);
    }
    // Texel for texel the cut square (34 x 34, less four corners of 15 x 15 / 2)
    // is what the frame covers over the fill.
    draw(diamond, 80.f, 0.f);
    EXPECT_NEAR(renderer_->getLastFrameOverdraw(), 1.0 + 706.0 / (360.0 * 640.0), 1e-6);
    draw(twin, 80.f, 0.f);
    EXPECT_NEAR(renderer_->getLastFrameOverdraw(), 1.0 + 1600.0 / (360.0 * 640.0), 1e-6);
    diamond->release();
    twin->release();
    engine::AutoreleasePool::getInstance().clear();
}

// A picture's rows that are opaque all across are written without blending
// and hide what lies under them; the pixels are those of a twin without such rows.
TEST_F(WindowRendererTest, OpaqueRowsAreDrawnApartAndHideWhatIsUnder) {
    // 360 x 40: ten rows of half-transparent red over thirty of opaque blue;
    // the twin has one pixel of each blue row a level short of opaque.
    const auto makePicture = [](bool nearlyOpaque) {
        return retainedPicture(360, 40, [nearlyOpaque](SDL_Surface* surface) {
            const SDL_Rect rim{0, 0, 360, 10}, body{0, 10, 360, 30};
            SDL_FillRect(surface, &rim, SDL_MapRGBA(surface->format, 255, 0, 0, 128));
            SDL_FillRect(surface, &body, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
            for (int y = 10; y < 40 && nearlyOpaque; ++y) {
                const SDL_Rect pixel{(y * 7) % 360, y, 1, 1};
                SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, 0, 0, 255, 254));
            }
        });
    };
    engine::Texture* panel = makePicture(false);
    engine::Texture* twin = makePicture(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(panel->getCoverage().opaqueRowsFrom, 10);
    EXPECT_EQ(panel->getCoverage().opaqueRows, 30);
    EXPECT_EQ(twin->getCoverage().opaqueRows, 0);

    // Across the bottom of the screen, over a fill of the whole and a strip
    // of ten pixel rows (620 to 630) within the band.
    const auto draw = [&](engine::Texture* picture, float height) {
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        renderer_->fillRect(Rect(0, 0, 720, 1280), AffineTransform::identity(), Color4B(0, 128, 0, 255));
        renderer_->fillRect(Rect(0, 20, 720, 20), AffineTransform::identity(), Color4B(255, 255, 0, 255));
        renderer_->drawTexture(picture, Rect(0, 0, 360, 40), Rect(0, 0, 720, height), AffineTransform::identity(),
                               Color4B(255, 255, 255, 255));
        renderer_->endFrame();
        std::vector<Color4B> pixels;
        for (int y = 560; y < 640; ++y)
            for (int x = 0; x < 360; ++x) pixels.push_back(renderer_->pixelAt(x, y));
        return pixels;
    };
    struct Case {
        const char* name;
        float height; // design units, half a pixel each
        double overdraw, twinOverdraw;
    };
    // Texel for texel the band hides the strip, and the fill stops a pixel
    // row inside the band's top (611 of 640 rows); the picture covers 40.
    // Filtered, the band's edge rows blend: it still hides the strip, but it
    // stops short of the bottom edge, so the fill stays whole.
    const Case cases[] = {
        {"texel for texel", 80.f, (611.0 + 40.0) / 640.0, (640.0 + 10.0 + 40.0) / 640.0},
        {"one and a half rows a texel, filtered", 120.f, (640.0 + 60.0) / 640.0, (640.0 + 10.0 + 60.0) / 640.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Color4B> whole = draw(twin, c.height);
        EXPECT_NEAR(renderer_->getLastFrameOverdraw(), c.twinOverdraw, 1e-6);
        const std::vector<Color4B> apart = draw(panel, c.height);
        EXPECT_NEAR(renderer_->getLastFrameOverdraw(), c.overdraw, 1e-6);
        EXPECT_LE(largestDifference(apart, whole), 2);
    }
    panel->release();
    twin->release();
    engine::AutoreleasePool::getInstance().clear();
}

// A picture drawn at one scale frame after frame is drawn from a copy scaled
// to that size; one whose size changes, or that is turned or mirrored, is not.
TEST_F(WindowRendererTest, SteadyScaleDrawsFromACopyWithTheSamePixels) {
    const long liveBefore = engine::Ref::liveObjectCount();
    // 40 x 40: four coloured quarters inside a transparent margin of 4.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const SDL_Rect quarters[4] = {{4, 4, 16, 16}, {20, 4, 16, 16}, {4, 20, 16, 16}, {20, 20, 16, 16}};
    const Uint32 colours[4] = {SDL_MapRGBA(surface->format, 255, 0, 0, 255), SDL_MapRGBA(surface->format, 0, 0, 255, 255),
                               SDL_MapRGBA(surface->format, 255, 255, 0, 255),
                               SDL_MapRGBA(surface->format, 255, 255, 255, 128)};
    for (int i = 0; i < 4; ++i) SDL_FillRect(surface, &quarters[i], colours[i]);
    engine::Texture* picture = engine::Texture::createWithSurface(surface);
    SDL_FreeSurface(surface);
    ASSERT_NE(picture, nullptr);
    picture->retain();

    struct Case {
        const char* name;
        // Design units: the picture's drawn width and height in frame n
        // (size, plus growth n times or, back and forth, every other frame),
        // and its turn.
        float size, growth;
        bool backAndForth;
        float degrees;
        bool mirrored;
        bool copied;
    };
    const Case cases[] = {
        {"one and a half", 120.f, 0.f, false, 0.f, false, true},
        {"shrunk to 0.9", 72.f, 0.f, false, 0.f, false, true},
        {"one texel a pixel", 80.f, 0.f, false, 0.f, false, false},
        {"growing", 124.f, 6.f, false, 0.f, false, false},
        {"back and forth", 100.f, 8.f, true, 0.f, false, false},
        {"turned", 120.f, 0.f, false, 30.f, false, false},
        {"mirrored", 120.f, 0.f, false, 0.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case a size of its own, drawn three frames; the first is filtered.
        const size_t copiesBefore = picture->scaledCopyCount();
        std::vector<Color4B> first;
        for (int frame = 0; frame < 3; ++frame) {
            const float size = c.size + c.growth * static_cast<float>(c.backAndForth ? frame % 2 : frame);
            AffineTransform world = AffineTransform::translation(200.f, 400.f);
            if (c.degrees != 0.f) world = world.concat(AffineTransform::rotationClockwise(c.degrees));
            if (c.mirrored) world = world.concat(AffineTransform::scaling(-1.f, 1.f));
            renderer_->beginFrame(Color4B(0, 0, 0, 255));
            renderer_->fillRect(Rect(0, 0, 720, 1280), AffineTransform::identity(), Color4B(0, 128, 0, 255));
            renderer_->drawTexture(picture, Rect(0, 0, 40, 40), Rect(-size / 2.f, -size / 2.f, size, size), world,
                                   Color4B(255, 255, 255, 255));
            renderer_->endFrame();
            std::vector<Color4B> pixels;
            for (int y = 400; y < 480; ++y)
                for (int x = 60; x < 140; ++x) pixels.push_back(renderer_->pixelAt(x, y));
            if (frame == 0) first = pixels;
            if (c.growth != 0.f) continue;
            // Every pixel as the filtered picture drew it, within a few levels: the
            // rasteriser's own filtering rounds otherwise on another machine (by 3 on arm64).
            EXPECT_LE(largestDifference(pixels, first), 4) << "frame " << frame;
        }
        EXPECT_EQ(picture->scaledCopyCount() > copiesBefore, c.copied);
        // The copy's quarters where the picture's are, neither flipped nor moved.
        if (c.copied) {
            EXPECT_TRUE(near(probe(200.f - 8.f, 400.f + 8.f), Color4B(255, 0, 0, 255)));
            EXPECT_TRUE(near(probe(200.f + 8.f, 400.f - 8.f), Color4B(128, 192, 128, 255)));
        }
    }

    // Two copies edge to edge between pixels still meet: each covers the
    // pixels whose centres its quad covers, 100 to 137 and 137 to 175 of
    // 100.3 to 137.7 to 175.1.
    struct Pair {
        const char* name;
        bool across;
    };
    const Pair pairs[] = {{"side by side", true}, {"one over the other", false}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const size_t copiesBefore = picture->scaledCopyCount();
        for (int frame = 0; frame < 3; ++frame) {
            renderer_->beginFrame(Color4B(0, 0, 0, 255));
            renderer_->fillRect(Rect(0, 0, 720, 1280), AffineTransform::identity(), Color4B(0, 128, 0, 255));
            for (int half = 0; half < 2; ++half) {
                const float at = 200.6f + 74.8f * static_cast<float>(half);
                // Down the screen, design y runs up from the bottom pixel row.
                const AffineTransform world = pair.across ? AffineTransform::translation(at, 400.f)
                                                          : AffineTransform::translation(400.f, 1280.f - at - 74.8f);
                renderer_->drawTexture(picture, Rect(4, 4, 16, 16), Rect(0, 0, 74.8f, 74.8f), world,
                                       Color4B(255, 255, 255, 255));
            }
            renderer_->endFrame();
        }
        const auto pixel = [&](int along) {
            return pair.across ? renderer_->pixelAt(along, 1280 / 2 - 200 - 18) : renderer_->pixelAt(218, along);
        };
        for (int along = 100; along < 175; ++along)
            EXPECT_TRUE(near(pixel(along), Color4B(255, 0, 0, 255))) << "pixel " << along;
        EXPECT_TRUE(near(pixel(99), Color4B(0, 128, 0, 255)));
        EXPECT_TRUE(near(pixel(175), Color4B(0, 128, 0, 255)));
        EXPECT_GT(picture->scaledCopyCount(), copiesBefore);
    }

    // The copies go with the renderer, and with the picture.
    renderer_.reset();
    EXPECT_EQ(picture->scaledCopyCount(), 0u);
    EXPECT_EQ(picture->uploadedCopyCount(), 0u);
    picture->release();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(engine::Ref::liveObjectCount(), liveBefore);
}

} // namespace
