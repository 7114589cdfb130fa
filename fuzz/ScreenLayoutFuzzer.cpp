// Every screen layout through the screens that use it. The input stands in
// for one shipped layout: the one whose root widget it names, else the one
// its first byte picks. A fresh game opens the screen or dialog that loads
// it, lets it play in, presses its buttons and dumps the state.
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "FuzzResources.h"
#include "engine/ui/LayoutReader.h"

namespace {

using Dialog = FuzzGame::Dialog;

struct LayoutUse {
    const char* file;
    const char* root;
    int startUi;   // the root scene's start screen, or -1 for level 1
    Dialog dialog; // opened over it; Count: none
};

const LayoutUse kUses[] = {
    {"UI/Main_UI.ExportJson", "main_root", 0, Dialog::Count},
    {"UI/Level_UI.ExportJson", "level_root", 1, Dialog::Count},
    {"UI/LevelSelectUi_1.json", "level_select_root", 2, Dialog::Count},
    {"UI/Game_UI.ExportJson", "game_root", -1, Dialog::Count},
    {"UI/guidUi_1.json", "guid_pannal_root", -1, Dialog::Tutorial},
    {"UI/Paused_UI.ExportJson", "paused_root", -1, Dialog::Pause},
    {"UI/Prop_UI.ExportJson", "prop_root", -1, Dialog::ItemShop},
    {"UI/VideoOffer_UI.ExportJson", "video_root", 1, Dialog::FreeCoins},
    {"UI/Gift_UI.ExportJson", "gift_root", 1, Dialog::GiftBox},
    {"UI/Victory_UI.ExportJson", "victory_root", -1, Dialog::Win},
    {"UI/Fail_UI.ExportJson", "fail_root", -1, Dialog::Loss},
    {"UI/Revive_UI.ExportJson", "revive_root", -1, Dialog::Revive},
    {"UI/FiveStar_UI.ExportJson", "fivestar_root", -1, Dialog::RatingPrompt},
};

const LayoutUse& useFor(const std::string& text, uint8_t first) {
    for (const LayoutUse& use : kUses) {
        if (text.find(std::string("\"") + use.root + "\"") != std::string::npos) return use;
    }
    return kUses[first % (sizeof kUses / sizeof kUses[0])];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzGame::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LayoutUse& use = useFor(text, data[0]);
    FuzzResources::get().write(use.file, data, size);
    engine::LayoutReader::getInstance().purge();
    std::filesystem::remove(FuzzGame::storePath());

    FuzzGame::start(1, (data[size - 1] & 1) != 0);
    if (use.startUi >= 0) {
        FuzzGame::openScreen(use.startUi);
    } else {
        FuzzGame::openLevel(1);
    }
    if (use.dialog != Dialog::Count) FuzzGame::open(use.dialog, data[size / 2]);
    FuzzGame::frames(30);
    FuzzGame::pressButtons(6, 12, data[0]);
    FuzzGame::frames(60);
    rapidjson::Document state;
    FuzzGame::dump(state);
    FuzzGame::stop();

    FuzzGame::restore(use.file);
    engine::LayoutReader::getInstance().purge();
    FuzzResources::endRun();
    return 0;
}
