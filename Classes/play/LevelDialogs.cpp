#include "play/LevelDialogs.h"

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "play/DizurevevLayer.h"
#include "save/UserData.h"

using engine::formatString;

void LevelDialogs::refreshGold() {
    // The end-of-level dialogs that show coins are not built yet.
    if (layer_.getChildByTag(DizurevevLayer::kEndPromptTag)) {
        engine::Log::info(formatString("level %d: coins credited", layer_.getLevel()));
    }
}

bool LevelDialogs::isBackKeyBlocked() const {
    if (layer_.getLevelEnding()) return true;
    if (layer_.getChildByTag(DizurevevLayer::kResultDialogTag) || layer_.getChildByTag(DizurevevLayer::kEndPromptTag)) {
        return true;
    }
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running && running->getChildByTag(DizurevevLayer::kResultDialogTag)) return true;
    return UiConfig::getInstance()->getHaveGuid(layer_.getLevel()) && !UserData::sharedUserData()->getIsYingdaoEnd();
}

void LevelDialogs::keyBackClicked() {
    if (isBackKeyBlocked()) return;
    // The pause dialog is not built yet; the request is kept and logged.
    ++pauseRequests_;
    engine::Log::info(formatString("level %d: pause requested", layer_.getLevel()));
}
