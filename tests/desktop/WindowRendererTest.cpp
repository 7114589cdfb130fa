#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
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

} // namespace
