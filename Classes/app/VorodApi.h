#pragma once
// The C entry of libvorod: what a host (the desktop host here, a phone host
// later) uses to create the game, feed it input, step it and look at it.
// Every function runs on the host's game-loop thread.

#ifdef __cplusplus
extern "C" {
#endif

#define VOROD_API __attribute__((visibility("default")))

typedef struct VorodConfig {
    const char* resourceDir; // the game's resources: a folder or a zip archive of one
    const char* savePath;    // settings store file; null: "settings.json" in dataDir
    unsigned int seed;       // seed of every random draw
    int headless;            // non-zero: simulated clock and silent recording audio
    int frameWidth;          // output size in pixels
    int frameHeight;
    // The host's folder for the player's data (an app's files folder on a
    // phone, the XDG data folder on a desktop), made when missing. Without it
    // and without savePath nothing is kept past the process (logged).
    const char* dataDir;
} VorodConfig;

enum VorodTouchPhase { VOROD_TOUCH_BEGAN = 0, VOROD_TOUCH_MOVED = 1, VOROD_TOUCH_ENDED = 2, VOROD_TOUCH_CANCELLED = 3 };
// Back and menu are the phone's keys. Fire, swap and pause play the running
// level from a keyboard, as the finger would: fire shoots along the last aim
// (vorod_aim), swap taps the launcher, pause presses the HUD's pause button.
enum VorodKey {
    VOROD_KEY_BACK = 0,
    VOROD_KEY_MENU = 1,
    VOROD_KEY_FIRE = 2,
    VOROD_KEY_SWAP = 3,
    VOROD_KEY_PAUSE = 4
};
// The phone's lifecycle. Background: music and effects pause, a running
// level opens its pause dialog, the progress and analytics are written out,
// and frames stop (vorod_is_running) until the foreground resumes the music.
// Low memory: the cached pictures nothing on screen uses are dropped.
enum VorodAppEvent { VOROD_APP_BACKGROUND = 0, VOROD_APP_FOREGROUND = 1, VOROD_APP_LOW_MEMORY = 2 };
// Modifier bits of a keyboard key.
enum VorodKeyModifier { VOROD_MOD_SHIFT = 1, VOROD_MOD_CTRL = 2, VOROD_MOD_ALT = 4, VOROD_MOD_GUI = 8 };
// A game pad's buttons and axes, numbered as SDL's game controller numbers them.
enum VorodPadButton {
    VOROD_PAD_A = 0,
    VOROD_PAD_B = 1,
    VOROD_PAD_X = 2,
    VOROD_PAD_Y = 3,
    VOROD_PAD_BACK = 4,
    VOROD_PAD_GUIDE = 5,
    VOROD_PAD_START = 6,
    VOROD_PAD_LEFT_STICK = 7,
    VOROD_PAD_RIGHT_STICK = 8,
    VOROD_PAD_LEFT_SHOULDER = 9,
    VOROD_PAD_RIGHT_SHOULDER = 10,
    VOROD_PAD_DPAD_UP = 11,
    VOROD_PAD_DPAD_DOWN = 12,
    VOROD_PAD_DPAD_LEFT = 13,
    VOROD_PAD_DPAD_RIGHT = 14
};
enum VorodPadAxis {
    VOROD_PAD_LEFT_X = 0,
    VOROD_PAD_LEFT_Y = 1,
    VOROD_PAD_RIGHT_X = 2,
    VOROD_PAD_RIGHT_Y = 3,
    VOROD_PAD_TRIGGER_LEFT = 4,
    VOROD_PAD_TRIGGER_RIGHT = 5
};

// 0 on success; a non-zero result leaves nothing created.
VOROD_API int vorod_create(const VorodConfig* config);
VOROD_API void vorod_destroy(void);

// Opens level N directly, in place of the first screen, from the next frame
// on. 0 on success; 1 when the game has no file for that level; 2 when no
// game is created or N is below 1.
VOROD_API int vorod_open_level(int level);
// Runs the root scene on start screen 0 (main menu), 1 (level map) or 2
// (level map with the level start dialog) from the next frame on. 0 on
// success; 2 when no game is created or the screen is not one of these.
VOROD_API int vorod_open_screen(int startUi);

// Draw into an SDL_Window the host created (passed as void*), or into an
// offscreen picture of the frame size. 0 on success.
VOROD_API int vorod_attach_window(void* sdlWindow);
VOROD_API int vorod_attach_offscreen(void);
// The frame (window) was resized, in pixels. The game keeps the layout it
// started with, scaled to fit and centred between bars.
VOROD_API void vorod_resize(int frameWidth, int frameHeight);

// Touch in design units (origin bottom left, y up).
VOROD_API void vorod_touch(int phase, int touchId, float x, float y);
// Touch in frame pixels (origin top left, y down).
VOROD_API void vorod_touch_pixels(int phase, int touchId, float px, float py);
VOROD_API void vorod_key(int key);
// A keyboard key went down (not a repeat) or up: SDL's key code (an
// SDL_Keycode) and VOROD_MOD_* bits. The game reads it through the player's
// key table: in a level the keys aim, fire, swap, arm a skill and pause;
// elsewhere they move the focus ring and press what it shows; the back key
// closes a dialog. Keys the host keeps (fullscreen) are not sent.
VOROD_API void vorod_key_down(int keyCode, int modifiers);
VOROD_API void vorod_key_up(int keyCode);
// The pad that drives the game: a VOROD_PAD_* button went down (non-zero) or
// up, or an axis moved, from -1 to 1 (sticks: right and down are positive;
// triggers: 0 to 1).
VOROD_API void vorod_pad_button(int button, int down);
VOROD_API void vorod_pad_axis(int axis, float value);
// Aims the running level's launcher this many degrees from straight up
// (negative: left), as a finger held on that line; VOROD_KEY_FIRE shoots there.
VOROD_API void vorod_aim(float degrees);
// Taps what the running scene shows under that name (a widget's or node's;
// null or empty: the first node with that tag): a touch began and ended at
// its centre, delivered at the next frame. 0 when sent; 1 when nothing shown
// matches (logged); 2 without a game.
VOROD_API int vorod_tap(const char* name, int tag);
VOROD_API void vorod_app_event(int event);
// Non-zero while the game wants frames (it stops them in the background).
VOROD_API int vorod_is_running(void);

// One frame of dt seconds.
VOROD_API void vorod_step(float dt);
// Draws the current frame offscreen and writes it as PNG; 0 on success.
VOROD_API int vorod_screenshot(const char* path);
// JSON of the observable state; valid until the next call into the library.
VOROD_API const char* vorod_dump_state(void);

// Stores the colour-blind switch (a shape drawn on every bubble colour) and
// redraws what is on screen; the main menu and the pause dialog switch it
// through the same call. Does nothing before vorod_create.
VOROD_API void vorod_set_colour_blind_mode(int on);

// --- Language. The game ships English and the translations its resources
// list (lang/LINGUAS); codes are "en", "de", "pt_BR".
//
// The device's language: a locale name ("de_DE.UTF-8", "pt-BR") or a
// colon-separated list of them, the preferred first. The game shows the
// first it ships while the player has chosen none. May be called before
// vorod_create and again whenever the device's language changes.
VOROD_API void vorod_set_system_language(const char* locales);
// The player's choice of language (a shipped code, or a locale it matches):
// stored, and what is on screen is redrawn in it. Null or empty forgets the
// choice and follows the device again. 0 on success; 1 when the language is
// not shipped (nothing changes); 2 without a game.
VOROD_API int vorod_set_language(const char* language);
// The code of the language shown; valid until the next call into the library.
VOROD_API const char* vorod_language(void);
// A text of the game in the language shown, by its id; the id itself when
// there is no such text. Valid until the next call into the library.
VOROD_API const char* vorod_text(const char* id);
// The id of the game's name, a window's title.
#define VOROD_TEXT_GAME_NAME "app.name"

// Where the time of the frames since vorod_create went, by the steady clock.
// Differs from run to run, so it is no part of the state above.
typedef struct VorodTiming {
    long long frames;          // vorod_step calls that stepped the game
    long long boardFrames;     // frame updates of a level's board
    double frameSeconds;       // in those vorod_step calls
    double boardUpdateSeconds; // in the board's frame updates, physics step included
    double physicsSeconds;     // in the physics steps of those updates
} VorodTiming;
VOROD_API void vorod_timing(VorodTiming* timing);
// The last drawn frame's overdraw: the pixels its clear and pictures covered
// over the frame's pixels (1.0: every pixel drawn once); 0 before a frame
// was drawn or when nothing draws.
VOROD_API double vorod_last_frame_overdraw(void);

// --- Host bridge. A host without Java answers the game's host calls by
// registering methods under the class, method name and JNI signature a Java
// host would give them ("com/trovalink/OpMain", "callIsVideoReady", "()Z").

enum VorodHostValueKind { VOROD_HOST_INT = 0, VOROD_HOST_FLOAT = 1, VOROD_HOST_TEXT = 2 };

// One argument of a host call; text is valid only during the call.
typedef struct VorodHostValue {
    int kind;
    int intValue;
    float floatValue;
    const char* text;
} VorodHostValue;

// The answer is the method's result: 0 or 1 for "Z", the value for "I";
// ignored for "V".
typedef int (*VorodHostMethod)(void* context, const VorodHostValue* arguments, int argumentCount);

// Registers, or with a null method removes, a host method. 0 on success; 2
// for a missing name or a signature the game cannot call. Registrations
// outlive vorod_create and vorod_destroy.
VOROD_API int vorod_host_register(const char* className, const char* methodName, const char* signature,
                                  VorodHostMethod method, void* context);
VOROD_API void vorod_host_unregister_all(void);

// The host's two callbacks, as a Java host's native methods deliver them:
// reward coins of a video or the offer wall, and a completed store purchase.
VOROD_API void vorod_host_coins_reward(int coins);
VOROD_API void vorod_host_purchase(const char* productId);

// A native host that started a Java VM itself hands it over (a JavaVM*);
// null goes back to registered methods. A Java host loading the library
// needs no call: the library's JNI_OnLoad takes the VM.
VOROD_API void vorod_host_attach_java_vm(void* javaVm);

#ifdef __cplusplus
}
#endif
