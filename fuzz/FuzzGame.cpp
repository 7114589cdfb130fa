/*
 * Drives the game through its vorod_ calls for fuzzing: it starts one game at a time, opens
 * screens, levels and dialogs, presses buttons, fires shots and reads the state dump as JSON.
 * start sets the running() flag once vorod_create succeeds and stop clears it; the steps in
 * between do nothing without it. Game time moves here through frames, which the openers, presses
 * and shots call after acting so that the game can respond.
 */
#include "FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "FuzzResources.h"
#include "app/VorodApi.h"
#include "desktop/DesktopHostBridge.h"
#include "engine/core/Director.h"
#include "engine/files/JsonText.h"
#include "engine/scene/Scene.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/dialogs/VorodLullGame.h"
#include "play/dialogs/VorodReborn.h"
#include "save/GlobalData.h"
#include "screens/ItemLayer.h"
#include "screens/VorodGuidUi.h"
#include "screens/VorodPauseLayer.h"
#include "screens/VorodTask.h"
#include "screens/bubbleGift.h"

namespace {

// A fixed step instead of a clock: 90 frames are 1.5 seconds of game time and 150 are 2.5.
constexpr float kFrame = 1.f / 60.f;

desktop::DesktopHostBridge& host() {
    // Allocated once and not deleted, so no destructor runs at process exit and every start reuses
    // the same bridge.
    static desktop::DesktopHostBridge* bridge = new desktop::DesktopHostBridge();
    return *bridge;
}

bool& running() {
    static bool created = false;
    return created;
}

// Where a level's dialogs go: the level screen, else the running scene.
engine::Node* dialogParent() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    // Scene and layer are looked up in turn by tag; a miss at either falls back to the running
    // scene.
    if (engine::Node* level = scene->getChildByTag(DizurevevScene::kTag)) {
        if (engine::Node* screen = level->getChildByTag(DizurevevLayer::kTag)) return screen;
    }
    return scene;
}

} // namespace

std::string FuzzGame::storePath() { return FuzzResources::get().root() + "/save/settings.json"; }

void FuzzGame::prepare() {
    // The initialiser of a static runs once per process, so calling prepare again copies nothing.
    static const bool copied = [] {
        FuzzResources::get().copyTree(VOROD_SOURCE_DIR "/Resources");
        return true;
    }();
    (void)copied;
}

void FuzzGame::restore(const std::string& relativePath) {
    // With an error code the copy reports failure instead of throwing, as for a path the source
    // tree lacks.
    std::error_code ignored;
    std::filesystem::copy_file(std::string(VOROD_SOURCE_DIR "/Resources/") + relativePath,
                               FuzzResources::get().root() + "/" + relativePath,
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

void FuzzGame::start(unsigned seed, bool nativeAds) {
    stop();
    // The config takes raw pointers, so both strings are named locals that outlive the
    // vorod_create call.
    const std::string resources = FuzzResources::get().root();
    const std::string store = storePath();
    const VorodConfig config{resources.c_str(), store.c_str(), seed, 1, 720, 1280, nullptr};
    // On failure running() stays false, which turns the later steps into no-ops.
    if (vorod_create(&config) != 0) return;
    running() = true;
    host().install();
    desktop::HostState offers;
    offers.videoReady = true;
    offers.offerWall = true;
    offers.nativeAds = nativeAds;
    host().setState(offers);
}

void FuzzGame::stop() {
    if (!running()) return;
    // Destroyed while the host is still installed, so whatever the game calls on its way down
    // still finds it.
    vorod_destroy();
    host().uninstall();
    running() = false;
}

void FuzzGame::openScreen(int startUi) {
    if (!running() || vorod_open_screen(startUi) != 0) return;
    frames(90);
}

void FuzzGame::openLevel(int level) {
    if (!running() || vorod_open_level(level) != 0) return;
    frames(150);
}

// Makes the chosen dialog directly, so that it can be reached without playing up to it. detail is
// folded by remainders into the values each dialog gets; the ranges given below are for a detail
// of zero or more.
void FuzzGame::open(Dialog dialog, int detail) {
    engine::Node* parent = running() ? dialogParent() : nullptr;
    if (!parent) return;
    GlobalData* global = GlobalData::sharedGlobalData();
    engine::Node* shown = nullptr;
    // Kept by win, loss, revive and the rating prompt, which set no order of their own.
    int zOrder = 34;
    switch (dialog) {
    case Dialog::Pause:
        shown = VorodLullGame::create([] {});
        zOrder = VorodLullGame::kZOrder;
        break;
    case Dialog::ItemShop:
        // Skill types past the configured ones too.
        global->setBuySkillType(detail % 8 - 1);
        // The skill type just set runs from -1 to 6: a detail of 15 gives 15 % 8 - 1 = 6.
        shown = ItemLayer::create();
        zOrder = 20;
        break;
    case Dialog::FreeCoins:
        shown = VorodTask::create();
        zOrder = VorodTask::kTag;
        break;
    case Dialog::GiftBox:
        // Runs from 6 to 60: a detail of 54 gives 60, and 55 starts over at 6.
        shown = bubbleGift::create(6 + detail % 55);
        zOrder = 500;
        break;
    case Dialog::Win:
    case Dialog::Loss:
    {
        // The result goes both to GlobalData and into the outcome, worked out from the same detail
        // so that the two agree. A detail of 8 means level 9, 3 stars, a score of 7816 and, for a
        // loss, 1 missing goal item.
        global->setGameWin(dialog == Dialog::Win);
        global->setCurrentGainScoreandStar(detail * 977, detail % 5);
        LevelOutcome outcome;
        outcome.level = 1 + detail % 60;
        outcome.result = dialog == Dialog::Win ? LevelOutcome::Result::Won : LevelOutcome::Result::Lost;
        outcome.stars = detail % 5;
        outcome.score = detail * 977;
        outcome.missing.goalItems = dialog == Dialog::Win ? 0 : detail % 7;
        shown = VorodFinallyGame::create(outcome);
        break;
    }
    case Dialog::Revive:
        shown = VorodReborn::create([] {}, [] { return LevelOutcome{}; });
        break;
    case Dialog::RatingPrompt:
        global->setGameWin((detail & 1) != 0);
        shown = VorodPauseLayer::create(VorodPauseLayer::LeadOn{});
        break;
    case Dialog::Tutorial:
        shown = VorodGuidUi::create(detail % 16);
        zOrder = VorodGuidUi::kZOrder;
        break;
    case Dialog::Count: break;
    }
    // Still null for Count or when create fails; the frames run all the same.
    if (shown) parent->addChild(shown, zOrder);
    frames(40);
}

void FuzzGame::frames(int count) {
    for (int i = 0; i < count && running(); ++i) {
        // Host and game get the same step, which keeps their times level.
        host().advance(kFrame);
        vorod_step(kFrame);
    }
}

void FuzzGame::pressButtons(int most, int framesBetween, unsigned skip) {
    if (!running()) return;
    rapidjson::Document state;
    // The buttons are listed once, before the first press. Later presses go by that list even if
    // the dialogs have changed since, and nothing checks whether a tap hit.
    dump(state);
    std::vector<std::pair<std::string, int>> buttons;
    // rapidjson asserts on a missing member or a wrong type, so each level is tested before it is
    // read.
    if (state.HasMember("screen") && state["screen"].IsObject() && state["screen"].HasMember("dialogs") &&
        state["screen"]["dialogs"].IsArray()) {
        for (const auto& dialog : state["screen"]["dialogs"].GetArray()) {
            if (!dialog.IsObject() || !dialog.HasMember("buttons") || !dialog["buttons"].IsArray()) continue;
            for (const auto& button : dialog["buttons"].GetArray()) {
                if (!button.IsObject() || !button.HasMember("touchable") || !button["touchable"].IsTrue()) continue;
                const std::string name = button.HasMember("name") && button["name"].IsString() ? button["name"].GetString() : "";
                const int tag = button.HasMember("tag") && button["tag"].IsInt() ? button["tag"].GetInt() : -1;
                buttons.emplace_back(name, tag);
            }
        }
    }
    for (int pressed = 0; pressed < most && !buttons.empty(); ++pressed) {
        // skip moves the starting point and the list wraps: with 3 buttons and a skip of 2 the
        // presses go to 2, 0, 1. The loop's empty check keeps the divisor above zero.
        const auto& [name, tag] = buttons[(skip + static_cast<unsigned>(pressed)) % buttons.size()];
        vorod_tap(name.c_str(), tag);
        frames(framesBetween);
    }
}

void FuzzGame::shoot(const int8_t* aims, size_t count) {
    for (size_t i = 0; i < count && running(); ++i) {
        // A signed byte spans -128 to 127, so the aim runs from -76.8 to 76.2.
        vorod_aim(static_cast<float>(aims[i]) * 0.6f);
        vorod_key(VOROD_KEY_FIRE);
        frames(40);
    }
}

void FuzzGame::dump(rapidjson::Document& out) {
    if (!running()) {
        // An empty object instead of a null document, so that callers may still ask HasMember.
        out.SetObject();
        return;
    }
    const char* text = vorod_dump_state();
    if (!text || !engine::JsonText::parse(out, text)) {
        // A dump that does not parse counts as a failure of the game: aborting makes the fuzzer
        // report the input as a crash.
        std::fprintf(stderr, "FuzzGame: the state dump is not JSON\n");
        std::abort();
    }
}
