/*
 * Runs the game in an SDL window from setup to teardown and returns the exit status. The script is
 * loaded first, then a display is looked for; if there is no display, no video or no window, the
 * run turns into a headless demo. Otherwise the window is placed, the game is created at its pixel
 * size and attached to it, and the loop passes events to the game and advances it by measured
 * time. The game is destroyed before its window, and the window before SDL shuts down.
 */
#include "desktop/WindowHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <unistd.h>

#include "Classes/app/VorodApi.h"
#include "desktop/FrameStats.h"
#include "desktop/GameRun.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/SdlEventTranslator.h"
#include "desktop/WindowMode.h"

namespace desktop {

namespace {

// A variable that is set but empty counts as unset.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The renderer the game draws the window with, as SDL names it.
std::string rendererName(SDL_Window* window) {
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "none";
    return info.name;
}

// CPU time of the whole process, every thread's (a software rasteriser's too).
double processCpuMs() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return 0.0;
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The title is the game's name in the language shown, which may change
// while the game runs.
void showTitle(SDL_Window* window) {
    const char* title = vorod_text(VOROD_TEXT_GAME_NAME);
    // The title is compared first because this runs every frame; the window system is only called
    // when the text has changed. An empty name keeps the old title.
    if (title[0] != '\0' && std::strcmp(SDL_GetWindowTitle(window), title) != 0) SDL_SetWindowTitle(window, title);
}

} // namespace

FrameSize WindowHost::defaultWindowSize(int usableDisplayHeight) {
    // Integer arithmetic rounds down: a usable height of 800 gives 720, and a width of 405. The
    // floor of 16 keeps the width at 9 or more, even for a height of 0.
    const int height = std::max(16, usableDisplayHeight * 9 / 10);
    return FrameSize{height * 9 / 16, height};
}

std::string WindowHost::missingDisplayReason() {
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return "DISPLAY and WAYLAND_DISPLAY are both unset";
    return "";
}

WindowPlacement WindowHost::placeInUsableArea(FrameSize wanted, const DisplayArea& usable) {
    WindowPlacement placement{wanted, usable.x, usable.y};
    // An empty area or size cannot be scaled or centred, so the wanted size comes back unchanged
    // at the area's corner. This also keeps zero out of the divisions below.
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return placement;
    if (wanted.width > usable.width || wanted.height > usable.height) {
        // The tighter side sets the scale. A 1000x2000 window in a 1600x1000 area at 0,0 gets
        // min(1.6, 0.5) = 0.5, becomes 500x1000 and opens at x 550, y 0. The max with 1 stops a
        // very thin shape from rounding down to nothing.
        const double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                                      static_cast<double>(usable.height) / wanted.height);
        placement.size = FrameSize{std::max(1, static_cast<int>(wanted.width * scale)),
                                   std::max(1, static_cast<int>(wanted.height * scale))};
    }
    placement.x = usable.x + (usable.width - placement.size.width) / 2;
    placement.y = usable.y + (usable.height - placement.size.height) / 2;
    return placement;
}

WindowPlacement WindowHost::chooseWindowPlacement() const {
    SDL_Rect bounds{};
    // Only the first display is asked. Without its bounds a size from the options is used
    // unchecked, and SDL is left to centre the window.
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        std::fprintf(stderr, "vorod: display size unknown (%s); using a 720-pixel-high window\n", SDL_GetError());
        const FrameSize size = options_.size.value_or(defaultWindowSize(800));
        return WindowPlacement{size, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    }
    const DisplayArea usable{bounds.x, bounds.y, bounds.w, bounds.h};
    const FrameSize wanted = options_.size.value_or(defaultWindowSize(usable.height));
    const WindowPlacement placement = placeInUsableArea(wanted, usable);
    if (placement.size.width != wanted.width || placement.size.height != wanted.height) {
        std::fprintf(stderr, "vorod: a %dx%d window does not fit the display's usable %dx%d; it opens at %dx%d\n",
                     wanted.width, wanted.height, usable.width, usable.height, placement.size.width,
                     placement.size.height);
    }
    return placement;
}

int WindowHost::runHeadlessDemo(const std::string& reason) {
    std::fprintf(stderr, "vorod: no display available (%s); running headless instead\n", reason.c_str());
    // The changes go into a copy, as `options_` refers to the caller's object. A frame limit or
    // screenshot path that the user gave is kept.
    HostOptions demo = options_;
    demo.headless = true;
    if (!demo.frames) demo.frames = HostOptions::kDefaultHeadlessFrames;
    if (demo.screenshotPath.empty()) {
        std::error_code ignored;
        // The error_code form does not throw; it gives an empty path on failure, which the next
        // line replaces. The process id in the file name keeps demos running at the same time from
        // overwriting each other's picture.
        std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
        if (folder.empty()) folder = "/tmp";
        demo.screenshotPath = (folder / ("vorod-demo-" + std::to_string(getpid()) + ".png")).string();
    }
    const int status = HeadlessRunner(demo).run();
    if (status == 0) std::printf("vorod: demo picture written to %s\n", demo.screenshotPath.c_str());
    return status;
}

void WindowHost::runLoop(GameRun& gameRun, SDL_Window* window, FrameSize frame, FrameStats* stats) {
    int pointWidth = frame.width, pointHeight = frame.height;
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    SdlEventTranslator translator(gameRun.input(), pointWidth, pointHeight, frame.width, frame.height);
    WindowMode mode(window);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double lastCpuMs = processCpuMs();
    bool firstFrame = true;
    while (!gameRun.isOver()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // An event the gamepads have taken does not reach the translator.
            if (Gamepads* pads = gameRun.gamepads(); pads && pads->handle(event)) continue;
            translator.handle(event);
        }
        // Quit is checked once the queue is empty and before the frame, so no further frame runs
        // after it.
        if (translator.quitRequested()) return;
        if (translator.takeFullscreenRequest()) mode.toggleFullscreen();

        if (vorod_is_running() == 0 && !gameRun.needsFramesInBackground()) {
            // Nothing to draw or advance in the background: sleep until something happens.
            if (SDL_WaitEvent(&event)) translator.handle(event);
            // Both clocks restart after the sleep, so the time spent waiting enters neither the
            // next step nor the statistics.
            last = SDL_GetPerformanceCounter();
            lastCpuMs = processCpuMs();
            continue;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no earlier one to measure from, so it gets a nominal 1/60 s and is
        // left out of the statistics.
        const double dt = firstFrame ? kTargetFrameSeconds : static_cast<double>(now - last) / ticksPerSecond;
        const double cpuMs = processCpuMs();
        // These figures describe the previous frame: the times run from its start to now, and the
        // overdraw is read before advance() draws again. The statistics get the true dt, not the
        // capped step.
        if (stats != nullptr && !firstFrame &&
            stats->add(dt * 1000.0, cpuMs - lastCpuMs, vorod_last_frame_overdraw())) {
            std::printf("vorod: stats: %s\n", FrameStats::line(stats->sinceReport()).c_str());
            std::fflush(stdout);
            stats->startReport();
        }
        firstFrame = false;
        last = now;
        lastCpuMs = cpuMs;
        // After a stall of 2 s the game still moves on by only 0.1 s; the rest is dropped, not
        // caught up later.
        const float step = static_cast<float>(std::min(dt, kMaxFrameSeconds));
        gameRun.reportWindow({translator.windowWidth(), translator.windowHeight(), mode.isFullscreen()});
        gameRun.advance(step);
        showTitle(window);

        // Vsync normally paces us; this caps faster displays, and displays
        // without vsync, at 60 Hz.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        const double spare = kTargetFrameSeconds - spent;
        // The delay is cut to whole milliseconds so as not to ask for more than is left: a frame
        // that took 4 ms leaves 12.67 and asks for 12. With 1 ms or less to spare there is no
        // wait.
        if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
    }
}

int WindowHost::run() {
    GameRun gameRun(options_, options_.frames);
    // A bad script is refused before a window opens.
    if (!gameRun.loadScript()) return 2;
    const std::string reason = missingDisplayReason();
    if (!reason.empty()) return runHeadlessDemo(reason);

    // SDL reads this hint when a renderer is created, so it has to be set before the game makes
    // one.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // Touch screens deliver fingers; do not also turn them into mouse events or back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // The error text is copied before SDL_Quit and the headless run, as later SDL calls may
        // change it.
        const std::string why = std::string("video: ") + SDL_GetError();
        SDL_Quit();
        return runHeadlessDemo(why);
    }
    // Sound is opened by the game's mixer, which says in one line when it is off.

    const WindowPlacement placement = chooseWindowPlacement();
    const FrameSize requested = placement.size;
    SDL_Window* window = SDL_CreateWindow("Vorod", placement.x, placement.y, requested.width, requested.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        const std::string why = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return runHeadlessDemo(why);
    }
    WindowMode::setIcon(window, options_.resourceDir);
    // The game draws at the window's real pixel size, more than its size in
    // points on a high-DPI screen.
    FrameSize frame = requested;
    SDL_GetWindowSizeInPixels(window, &frame.width, &frame.height);

    // This status stands when the window cannot be attached; the other paths replace it.
    int status = 1;
    if (!gameRun.createGame(frame, false)) {
        status = gameRun.failureStatus();
    } else {
        if (vorod_attach_window(window) == 0) {
            FrameStats stats;
            runLoop(gameRun, window, frame, options_.stats ? &stats : nullptr);
            if (options_.stats) {
                const FrameStats::Summary whole = stats.whole();
                int outputWidth = 0, outputHeight = 0;
                // The renderer has to be queried here, while the game is still alive. Without one
                // the output size is reported as 0x0.
                if (SDL_Renderer* renderer = SDL_GetRenderer(window))
                    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
                std::printf("vorod: stats: run: %s\n%s\n", FrameStats::line(whole).c_str(),
                            FrameStats::json(whole, rendererName(window), outputWidth, outputHeight).c_str());
                std::fflush(stdout);
            }
            status = gameRun.finish();
        } else {
            std::fprintf(stderr, "vorod: the game could not draw into the window\n");
        }
    }
    // The game's renderer belongs to the window: the game goes first.
    gameRun.destroyGame();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

} // namespace desktop
