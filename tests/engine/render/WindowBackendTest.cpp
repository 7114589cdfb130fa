#include <SDL.h>

#include "engine/render/WindowBackend.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

// SDL's dummy video driver has windows but no GPU, so this walks the
// software fallback that a machine without acceleration takes.
TEST(WindowBackendTest, FallsBackToSoftwareAndPresents) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 90, 160, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        std::unique_ptr<WindowBackend> backend = WindowBackend::create(window);
        ASSERT_TRUE(backend);
        EXPECT_FALSE(backend->isAccelerated());
        EXPECT_EQ(backend->getOutputSize(), Size(90, 160));
        backend->setViewTransform({0.125f, 0.f, 0.f, -0.125f, 0.f, 160.f});
        backend->beginFrame(kBlack);
        backend->fillRect(Rect(0, 0, 720, 1280), AffineTransform::identity(), kGreen);
        backend->endFrame();
        // The software renderer draws into the window's own surface.
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->format->BytesPerPixel, 4);
        Uint32 value = 0;
        SDL_memcpy(&value, static_cast<const uint8_t*>(shown->pixels) + 80 * shown->pitch + 45 * 4, 4);
        Color4B pixel;
        SDL_GetRGBA(value, shown->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
        EXPECT_TRUE(colorNear(pixel, kGreen));
        EXPECT_FALSE(backend->savePng("frame.png"));
    }
    EXPECT_EQ(WindowBackend::create(nullptr), nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace rendertest
