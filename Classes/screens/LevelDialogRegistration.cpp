/*
 * Stores one factory per dialog in LevelDialogMakers, so that level code can open these screens
 * through plain engine::Node pointers. The rating prompt gets two follow-up callbacks that look up
 * the level screen when they fire, so no level pointer is held while the prompt is up. A separate
 * function gathers the picture paths these dialogs use.
 */
#include "screens/LevelDialogRegistration.h"

#include <string>
#include <vector>

#include "content/UiConfig.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/ui/LayoutReader.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelDialogMakers.h"
#include "screens/ControlsPage.h"
#include "screens/ItemLayer.h"
#include "screens/VorodGuidUi.h"
#include "screens/VorodPauseLayer.h"
#include "screens/VorodTask.h"

namespace {

// The level screen when the prompt closes, not when it opened: the level
// may have gone meanwhile.
DizurevevLayer* runningLevelScreen() {
    // Gives null when no level scene is running, so callers must test the result before using it.
    DizurevevScene* scene = DizurevevScene::findRunning();
    return scene ? scene->getGameLayer() : nullptr;
}

// The layouts of those dialogs, the tutorial's finger and the item shop's
// option pictures.
std::vector<std::string> dialogPictures() {
    std::vector<std::string> paths;
    const auto add = [&paths](const std::vector<std::string>& more) { paths.insert(paths.end(), more.begin(), more.end()); };
    engine::LayoutReader& layouts = engine::LayoutReader::getInstance();
    for (const char* layout :
         {VorodPauseLayer::kLayout, VorodGuidUi::kLayout, ItemLayer::kLayoutFile, VorodTask::kLayoutFile, ControlsPage::kLayout})
        add(layouts.picturePaths(layout));
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    // The pictures are asked for by file, so the file is registered first. If that reports
    // failure, the finger adds nothing and the rest of the list still stands.
    if (armatures.addArmatureFileInfo(VorodGuidUi::kFingerFile)) add(armatures.picturePathsOfFile(VorodGuidUi::kFingerFile));
    // Takes the picture of each option, not just an item's first. A picture shared by two options
    // is listed twice, as nothing here removes duplicates.
    for (const SKILLITEM& item : UiConfig::getInstance()->skillItems)
        for (const SKILLPARAM& option : item.param) paths.push_back(option.picpath);
    return paths;
}

} // namespace

void LevelDialogRegistration::install() {
    LevelDialogMakers::setRatingPrompt([]() -> engine::Node* {
        VorodPauseLayer::LeadOn leadOn;
        leadOn.revive = [] {
            if (DizurevevLayer* level = runningLevelScreen()) level->getEnd().GameResurrection();
        };
        leadOn.showResult = [] {
            if (DizurevevLayer* level = runningLevelScreen()) level->getEnd().toWinlayer();
        };
        return VorodPauseLayer::create(leadOn);
    });
    LevelDialogMakers::setTutorial([](int level) -> engine::Node* { return VorodGuidUi::create(level); });
    LevelDialogMakers::setItemShop([]() -> engine::Node* { return ItemLayer::create(); });
    // Without a delegate it removes itself when it closes.
    LevelDialogMakers::setFreeCoinsDialog([]() -> engine::Node* { return VorodTask::create(); });
    // Handed over as a function, not called: the layouts are read when the list is asked for, not
    // at install.
    LevelDialogMakers::setPictureLister(dialogPictures);
    LevelDialogMakers::setControlsPage([]() -> engine::Node* { return ControlsPage::open(); });
}
