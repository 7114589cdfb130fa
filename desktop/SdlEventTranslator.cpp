/*
 * Turns SDL window, pointer and key events into calls on a GameInput, and keeps quit and
 * fullscreen requests as flags. handle sorts events by type and passes window and key events to
 * their own handlers. The stored sizes scale mouse points and finger fractions to drawing pixels,
 * so size changes must come through handle as well. Focus, minimise and app background events all
 * meet in setForeground, which drops repeats.
 */
#include "desktop/SdlEventTranslator.h"

#include <climits>

#include "Classes/app/VorodApi.h"

namespace desktop {

namespace {

// Finger ids start at 1, so the mouse can't collide with one.
constexpr int kMouseTouchId = 0;

int fingerPhase(Uint32 type) {
    switch (type) {
    case SDL_FINGERDOWN: return VOROD_TOUCH_BEGAN;
    case SDL_FINGERMOTION: return VOROD_TOUCH_MOVED;
    default: return VOROD_TOUCH_ENDED;
    }
}

} // namespace

// A pixel size of zero or less falls back to the window size, which means one pixel per point.
SdlEventTranslator::SdlEventTranslator(GameInput& input, int windowWidth, int windowHeight, int pixelWidth,
                                       int pixelHeight)
    : input_(input), windowWidth_(windowWidth), windowHeight_(windowHeight),
      pixelWidth_(pixelWidth > 0 ? pixelWidth : windowWidth), pixelHeight_(pixelHeight > 0 ? pixelHeight : windowHeight) {}

// Folds SDL's 64-bit id into 1 to INT_MAX - 1. The unsigned cast keeps the remainder from going
// negative: finger 0 gives 1, and INT_MAX - 1 wraps round to 1 again.
int SdlEventTranslator::touchIdForFinger(SDL_FingerID finger) {
    return 1 + static_cast<int>(static_cast<Uint64>(finger) % static_cast<Uint64>(INT_MAX - 1));
}

void SdlEventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setForeground(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setForeground(true);
        break;
    case SDL_APP_LOWMEMORY:
        input_.appEvent(VOROD_APP_LOW_MEMORY);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also raise emulated mouse events; their fingers
        // already arrive as finger events.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        // Motion and release count only while this is set, so the game sees moves and an end only
        // after a began. The position is kept for a cancel, which has no event to read it from.
        mouseDown_ = true;
        mouseX_ = static_cast<float>(event.button.x) * pixelsPerPointX();
        mouseY_ = static_cast<float>(event.button.y) * pixelsPerPointY();
        input_.touchPixels(VOROD_TOUCH_BEGAN, kMouseTouchId, mouseX_, mouseY_);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        mouseX_ = static_cast<float>(event.motion.x) * pixelsPerPointX();
        mouseY_ = static_cast<float>(event.motion.y) * pixelsPerPointY();
        input_.touchPixels(VOROD_TOUCH_MOVED, kMouseTouchId, mouseX_, mouseY_);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        mouseX_ = static_cast<float>(event.button.x) * pixelsPerPointX();
        mouseY_ = static_cast<float>(event.button.y) * pixelsPerPointY();
        input_.touchPixels(VOROD_TOUCH_ENDED, kMouseTouchId, mouseX_, mouseY_);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Finger positions are fractions of the window.
        input_.touchPixels(fingerPhase(event.type), touchIdForFinger(event.tfinger.fingerId),
                           event.tfinger.x * static_cast<float>(pixelWidth_),
                           event.tfinger.y * static_cast<float>(pixelHeight_));
        break;
    default:
        break;
    }
}

void SdlEventTranslator::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        quitRequested_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        if (event.data1 <= 0 || event.data2 <= 0) break;
        // The new drawing size from the window itself; without one (a
        // window that is gone) the pixels keep their ratio to the points.
        int pixelWidth = 0, pixelHeight = 0;
        if (SDL_Window* window = SDL_GetWindowFromID(event.windowID))
            SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
        if (pixelWidth <= 0 || pixelHeight <= 0) {
            // Adding 0.5 before the cast rounds to the nearest pixel: 1001 points at 1.5 is 1501.5
            // and becomes 1502.
            pixelWidth = static_cast<int>(static_cast<float>(event.data1) * pixelsPerPointX() + 0.5f);
            pixelHeight = static_cast<int>(static_cast<float>(event.data2) * pixelsPerPointY() + 0.5f);
        }
        windowWidth_ = event.data1;
        windowHeight_ = event.data2;
        // The point size is stored even when the pixels are unchanged, but the game hears only of
        // a new drawing size.
        if (pixelWidth == pixelWidth_ && pixelHeight == pixelHeight_) break;
        pixelWidth_ = pixelWidth;
        pixelHeight_ = pixelHeight;
        input_.resize(pixelWidth_, pixelHeight_);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        setForeground(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        setForeground(true);
        break;
    default:
        break;
    }
}

void SdlEventTranslator::handleKey(const SDL_KeyboardEvent& event) {
    // Releases are passed on without the fullscreen test, so the game may get a key-up whose down
    // was kept back.
    if (event.type == SDL_KEYUP) {
        input_.keyUp(event.keysym.sym);
        return;
    }
    // Auto-repeat is dropped before the fullscreen test, so holding F11 asks for one switch only.
    if (event.repeat != 0) return;
    if (KeyboardControls::isFullscreenKey(event.keysym.sym, event.keysym.mod)) {
        fullscreenRequested_ = true;
        return;
    }
    input_.keyDown(event.keysym.sym, KeyboardControls::gameModifiers(event.keysym.mod));
}

// Reading clears the flag; several presses between two calls count as one request.
bool SdlEventTranslator::takeFullscreenRequest() {
    const bool requested = fullscreenRequested_;
    fullscreenRequested_ = false;
    return requested;
}

void SdlEventTranslator::setForeground(bool foreground) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    // The touch is cancelled at its last position before the background event goes out. A
    // button-up that still arrives finds mouseDown_ false and is ignored.
    if (!foreground && mouseDown_) {
        // The button-up may never reach us once focus is gone.
        mouseDown_ = false;
        input_.touchPixels(VOROD_TOUCH_CANCELLED, kMouseTouchId, mouseX_, mouseY_);
    }
    input_.appEvent(foreground ? VOROD_APP_FOREGROUND : VOROD_APP_BACKGROUND);
}

} // namespace desktop
