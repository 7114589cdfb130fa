/*
 * Runs one level headless through the game's C interface and photographs it twice with the same
 * aim held, before and after the colour-blind mode is switched on. The game must be created,
 * opened and settled before the touch, and the touch must last until both pictures are taken.
 */
#include "ColourBlindSnapshot.h"

#include <cstdio>
#include <filesystem>

#include "app/VorodApi.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The opening scroll has ended and the launcher is dealt by then.
constexpr int kFramesToSettle = 420;
// An aim up and to the left, held so that the guide's dots show.
constexpr float kAimX = 250.f;
constexpr float kAimY = 900.f;

// Steps of a fixed sixtieth make 420 frames seven seconds of game time, however fast they run.
void run(int frames) {
    for (int i = 0; i < frames; ++i) vorod_step(kFrame);
}

bool shoot(const std::string& path) {
    if (vorod_screenshot(path.c_str()) == 0) return true;
    std::fprintf(stderr, "vorod_gallery: could not write %s\n", path.c_str());
    return false;
}

} // namespace

bool ColourBlindSnapshot::render(const std::string& resourceRoot, const std::string& outputDir, int level) {
    const fs::path save = fs::path(outputDir) / "colour_blind_settings.json";
    std::error_code ignored;
    // Settings left by an earlier run must not colour the first picture.
    fs::remove(save, ignored);
    // The config holds bare pointers, so this string has to outlive it.
    const std::string savePath = save.string();
    VorodConfig config{resourceRoot.c_str(), savePath.c_str(), 1, 1, 720, 1280, nullptr};
    if (vorod_create(&config) != 0 || vorod_open_level(level) != 0) {
        std::fprintf(stderr, "vorod_gallery: level %d could not be opened for the colour-blind pictures\n", level);
        vorod_destroy();
        return false;
    }
    run(kFramesToSettle);
    vorod_touch(VOROD_TOUCH_BEGAN, 0, kAimX, kAimY);
    run(2);
    vorod_touch(VOROD_TOUCH_MOVED, 0, kAimX + 1.f, kAimY);
    run(40);
    bool ok = shoot((fs::path(outputDir) / "level_colour_blind_off.png").string());
    vorod_set_colour_blind_mode(1);
    run(2);
    // shoot stands before ok so that the second picture is tried even when the first failed.
    ok = shoot((fs::path(outputDir) / "level_colour_blind_on.png").string()) && ok;
    vorod_touch(VOROD_TOUCH_CANCELLED, 0, kAimX, kAimY);
    vorod_destroy();
    fs::remove(save, ignored);
    fs::remove(save.string() + ".bak", ignored);
    fs::remove(fs::path(outputDir) / "analytics.jsonl", ignored);
    return ok;
}
