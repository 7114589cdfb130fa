// "UI/ui_cfg.json" through a level and the shop. A fresh game starts with
// the input as its configuration (first-start coins and stocks, prices, skill
// slots, shots-left looks ...), plays level 1 with a few shots, tries its
// three skills (one without stock opens the item shop), opens the item shop
// for several skill types and presses its buttons, completes the purchase of
// each coin pack, and visits the map and the level start dialog.
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "FuzzResources.h"
#include "app/VorodApi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame::prepare();
    FuzzResources::get().write("UI/ui_cfg.json", data, size);
    std::filesystem::remove(FuzzGame::storePath());
    const uint8_t pick = size > 0 ? data[size - 1] : 0;

    FuzzGame::start(1, (pick & 1) != 0);
    FuzzGame::openLevel(1);
    const int8_t aims[] = {static_cast<int8_t>(pick), -40, 25};
    FuzzGame::shoot(aims, 2);
    for (const char* skill : {"main_skill1_pic", "main_skill2_pic", "main_skill3_pic"}) {
        vorod_tap(skill, -1);
        FuzzGame::frames(20);
    }
    FuzzGame::pressButtons(4, 15, pick);
    for (int type = 0; type < 3; ++type) {
        FuzzGame::open(FuzzGame::Dialog::ItemShop, pick + type * 3);
        FuzzGame::pressButtons(3, 15, pick >> 2);
    }
    for (int pack = 1; pack <= 5; ++pack) vorod_host_purchase(("quillabet.coins" + std::to_string(pack)).c_str());
    FuzzGame::frames(20);
    FuzzGame::openScreen(1);
    FuzzGame::pressButtons(3, 15, pick >> 3);
    FuzzGame::openScreen(2);
    FuzzGame::pressButtons(4, 15, pick >> 4);
    rapidjson::Document state;
    FuzzGame::dump(state);
    FuzzGame::stop();

    FuzzGame::restore("UI/ui_cfg.json");
    FuzzResources::endRun();
    return 0;
}
