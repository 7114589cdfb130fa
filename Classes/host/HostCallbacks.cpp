/*
 * Handles what the host reports back: rewards and finished purchases. A reward serves one of two
 * purposes, chosen by the getfreeFuhuo flag: set, the registered revive handler gets the level
 * screen; clear, the coins go to a popup from the registered factory, or straight to the player's
 * gold when no popup can be shown.
 */
#include "host/HostCallbacks.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "host/OpJni.h"
#include "save/GlobalData.h"

namespace {

// A local static is built on first use, so a handler can be registered at any point of startup.
HostCallbacks::ReviveHandler& reviveHandler() {
    static HostCallbacks::ReviveHandler handler;
    return handler;
}

HostCallbacks::CoinsLayerFactory& coinsLayerFactory() {
    static HostCallbacks::CoinsLayerFactory factory;
    return factory;
}

} // namespace

void HostCallbacks::setReviveHandler(ReviveHandler handler) { reviveHandler() = std::move(handler); }
void HostCallbacks::setCoinsLayerFactory(CoinsLayerFactory factory) { coinsLayerFactory() = std::move(factory); }

void HostCallbacks::coinsReward(int coins) {
    GlobalData* global = GlobalData::sharedGlobalData();
    engine::Scene* running = engine::Director::getInstance().getRunningScene();

    if (global->getfreeFuhuo()) {
        engine::Node* levelScene = running ? running->getChildByTag(kLevelSceneTag) : nullptr;
        if (!levelScene) return;
        engine::Node* levelScreen = levelScene->getChildByTag(kLevelScreenTag);
        if (levelScreen) {
            if (reviveHandler()) {
                reviveHandler()(levelScreen);
            } else {
                engine::Log::warningOnce("reward video: no revive is registered for the level screen");
            }
        }
        // Cleared after one use, so the next reward is counted as coins again.
        global->setfreeFuhuo(false);
        return;
    }

    if (coins <= 0) return;
    // Set before the factory runs, because the popup reads the amount from this field.
    OpJni::_coinsReward = coins;
    // The factory is called only when a running scene can take the popup.
    engine::Node* popup = coinsLayerFactory() && running ? coinsLayerFactory()() : nullptr;
    if (popup) {
        running->addChild(popup, kCoinsLayerZOrder);
        return;
    }
    if (running && coinsLayerFactory()) {
        engine::Log::error("reward coins: the coin reward popup could not be made; coins credited directly");
    } else {
        engine::Log::warningOnce("reward coins: no coin reward popup to show; coins credited directly");
    }
    global->AddUserGold(coins);
}

void HostCallbacks::paySucc(const std::string& productId) { GlobalData::sharedGlobalData()->ShopSuccess(productId); }
