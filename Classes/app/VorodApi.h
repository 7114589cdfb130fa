#pragma once
// The C entry of libvorod: what a host (the desktop host here, a phone host
// later) uses to create the game, feed it input, step it and look at it.
// Every function runs on the host's game-loop thread.

#ifdef __cplusplus
extern "C" {
#endif

#define VOROD_API __attribute__((visibility("default")))

typedef struct VorodConfig {
    const char* resourceDir; // folder holding the game's resources
    const char* savePath;    // settings store file; null: the default location
    unsigned int seed;       // seed of every random draw
    int headless;            // non-zero: simulated clock and silent recording audio
    int frameWidth;          // output size in pixels
    int frameHeight;
} VorodConfig;

enum VorodTouchPhase { VOROD_TOUCH_BEGAN = 0, VOROD_TOUCH_MOVED = 1, VOROD_TOUCH_ENDED = 2, VOROD_TOUCH_CANCELLED = 3 };
enum VorodKey { VOROD_KEY_BACK = 0, VOROD_KEY_MENU = 1 };
enum VorodAppEvent { VOROD_APP_BACKGROUND = 0, VOROD_APP_FOREGROUND = 1 };

// 0 on success; a non-zero result leaves nothing created.
VOROD_API int vorod_create(const VorodConfig* config);
VOROD_API void vorod_destroy(void);

// Draw into an SDL_Window the host created (passed as void*), or into an
// offscreen picture of the frame size. 0 on success.
VOROD_API int vorod_attach_window(void* sdlWindow);
VOROD_API int vorod_attach_offscreen(void);
// The frame (window) was resized, in pixels.
VOROD_API void vorod_resize(int frameWidth, int frameHeight);

// Touch in design units (origin bottom left, y up).
VOROD_API void vorod_touch(int phase, int touchId, float x, float y);
// Touch in frame pixels (origin top left, y down).
VOROD_API void vorod_touch_pixels(int phase, int touchId, float px, float py);
VOROD_API void vorod_key(int key);
VOROD_API void vorod_app_event(int event);
// Non-zero while the game wants frames (it stops them in the background).
VOROD_API int vorod_is_running(void);

// One frame of dt seconds.
VOROD_API void vorod_step(float dt);
// Draws the current frame offscreen and writes it as PNG; 0 on success.
VOROD_API int vorod_screenshot(const char* path);
// JSON of the observable state; valid until the next call into the library.
VOROD_API const char* vorod_dump_state(void);

#ifdef __cplusplus
}
#endif
