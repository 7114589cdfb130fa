#include "screens/LevelDialogRegistration.h"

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
    DizurevevScene* scene = DizurevevScene::findRunning();
    return scene ? scene->getGameLayer() : nullptr;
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
    LevelDialogMakers::setControlsPage([]() -> engine::Node* { return ControlsPage::open(); });
}
