#include "desktop/GameRun.h"

#include <cstdio>
#include <string>

#include "Classes/app/VorodApi.h"
#include "desktop/StateDump.h"
#include "desktop/SystemLocale.h"
#include "engine/storage/SettingsStore.h"

namespace desktop {

GameRun::GameRun(const HostOptions& options, std::optional<int> frameLimit)
    : options_(options), frameLimit_(frameLimit) {}

GameRun::~GameRun() { destroyGame(); }

void GameRun::destroyGame() {
    // The pads go before the game, and before the window host quits SDL.
    input_.setGamepads(nullptr);
    gamepads_.reset();
    if (!created_) return;
    hostBridge_.uninstall();
    vorod_destroy();
    created_ = false;
}

bool GameRun::loadScript() {
    if (options_.scriptPath.empty()) return true;
    std::string error;
    if (!script_.loadFile(options_.scriptPath, error)) {
        std::fprintf(stderr, "vorod: script %s: %s\n", options_.scriptPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool GameRun::createGame(FrameSize frame, bool headless) {
    failureStatus_ = 1;
    VorodConfig config{};
    config.resourceDir = options_.resourceDir.c_str();
    config.savePath = options_.savePath.empty() ? nullptr : options_.savePath.c_str();
    config.seed = options_.seed;
    config.headless = headless ? 1 : 0;
    config.frameWidth = frame.width;
    config.frameHeight = frame.height;
    // Without --save the progress goes to the desktop's data folder.
    const std::string dataDir = engine::SettingsStore::defaultDataFolder();
    config.dataDir = dataDir.c_str();
    // A headless run reads no locale, so that it gives the same picture
    // everywhere; --language chooses one.
    vorod_set_system_language(headless ? "" : SystemLocale::fromEnvironment().c_str());
    if (vorod_create(&config) != 0) {
        std::fprintf(stderr, "vorod: the game could not start (resources: %s)\n", options_.resourceDir.c_str());
        return false;
    }
    created_ = true;
    // A headless run plays the script's pad only; a window also every pad
    // plugged in, from the start.
    gamepads_ = std::make_unique<Gamepads>(
        Gamepads::Sink{[](int button, bool down) { vorod_pad_button(button, down ? 1 : 0); },
                       [](int axis, float value) { vorod_pad_axis(axis, value); }},
        headless);
    if (!headless) gamepads_->start();
    input_.setGamepads(gamepads_.get());
    std::string warning;
    hostBridge_.setSettings(DesktopHostBridge::readSettings(options_.resourceDir, warning));
    if (!warning.empty()) std::fprintf(stderr, "vorod: %s\n", warning.c_str());
    hostBridge_.install();
    if (options_.colourBlind) vorod_set_colour_blind_mode(*options_.colourBlind ? 1 : 0);
    if (options_.language && vorod_set_language(options_.language->c_str()) != 0) {
        std::fprintf(stderr, "vorod: --language: the game has no language '%s'\n", options_.language->c_str());
        failureStatus_ = 2;
        return false;
    }
    // After the bridge, so that the level's first host calls reach it.
    if (options_.level && vorod_open_level(*options_.level) != 0) {
        std::fprintf(stderr, "vorod: level %d could not be opened (resources: %s)\n", *options_.level,
                     options_.resourceDir.c_str());
        return false;
    }
    if (options_.screen && vorod_open_screen(*options_.screen) != 0) {
        std::fprintf(stderr, "vorod: start screen %d could not be opened\n", *options_.screen);
        return false;
    }
    failureStatus_ = 0;
    return true;
}

void GameRun::advance(float dt) {
    if (!script_.deliverFrame(framesRun_, input_)) failed_ = true;
    // The host's clock runs with the game's: rewards wait while it is away.
    if (vorod_is_running() != 0) hostBridge_.advance(dt);
    if (vorod_is_running() != 0) vorod_step(dt);
    ++framesRun_;
    // One failure is reported; the final dump says whether the path works.
    if (options_.dumpEvery && framesRun_ % *options_.dumpEvery == 0 && !liveDumpFailed_ && !writeDump(true)) {
        liveDumpFailed_ = true;
        failed_ = true;
    }
}

bool GameRun::writeDump(bool live) {
    std::string json;
    std::string error;
    VorodTiming timing{};
    vorod_timing(&timing);
    bool ok = StateDump::build(framesRun_, options_.seed, vorod_dump_state(), json, error, &timing,
                               window_ ? &*window_ : nullptr);
    if (!ok) std::fprintf(stderr, "vorod: dump: %s\n", error.c_str());
    const bool written = live ? StateDump::replaceFile(options_.dumpPath, json, error)
                              : StateDump::writeFile(options_.dumpPath, json, error);
    if (!written) std::fprintf(stderr, "vorod: dump: %s\n", error.c_str());
    return ok && written;
}

int GameRun::finish() {
    if (!created_) return 1;
    if (script_.pendingCount() > 0) {
        std::fprintf(stderr, "vorod: %zu script events after frame %d were not delivered (the run ended)\n",
                     script_.pendingCount(), framesRun_ - 1);
    }
    if (!options_.screenshotPath.empty() && vorod_screenshot(options_.screenshotPath.c_str()) != 0) {
        std::fprintf(stderr, "vorod: could not write the screenshot %s\n", options_.screenshotPath.c_str());
        failed_ = true;
    }
    if (!options_.dumpPath.empty() && !writeDump(false)) failed_ = true;
    destroyGame();
    return failed_ ? 1 : 0;
}

} // namespace desktop
