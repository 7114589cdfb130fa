/*
 * Routes the host's reward and purchase events to handlers that screens register at run time. The
 * three slots are process-wide and start empty, so each is tested before it is called. A reward
 * takes one of two paths, a pending revive or the coin popup, never both.
 */
#include "callbacks/HostCallbacks.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "host/OpJni.h"
#include "save/GlobalData.h"

namespace {

// A function-local static is built on first use, so registering works even during another file's
// static initialisation. Returning a reference lets the setter replace the stored handler in
// place.
HostCallbacks::ReviveHandler& reviveHandler() {
    static HostCallbacks::ReviveHandler handler;
    return handler;
}

HostCallbacks::CoinsLayerFactory& coinsLayerFactory() {
    static HostCallbacks::CoinsLayerFactory factory;
    return factory;
}

HostCallbacks::ArrivalObserver& arrivalObserver() {
    static HostCallbacks::ArrivalObserver observer;
    return observer;
}

} // namespace

void HostCallbacks::setArrivalObserver(ArrivalObserver observer) { arrivalObserver() = std::move(observer); }

void HostCallbacks::setReviveHandler(ReviveHandler handler) { reviveHandler() = std::move(handler); }
void HostCallbacks::setCoinsLayerFactory(CoinsLayerFactory factory) { coinsLayerFactory() = std::move(factory); }

void HostCallbacks::coinsReward(int coins) {
    if (arrivalObserver()) arrivalObserver()(coins, nullptr);
    GlobalData* global = GlobalData::sharedGlobalData();
    engine::Scene* running = engine::Director::getInstance().getRunningScene();

    if (global->getfreeFuhuo()) {
        engine::Node* levelScene = running ? running->getChildByTag(kLevelSceneTag) : nullptr;
        // Leaves the flag set, so a later reward can still revive.
        if (!levelScene) return;
        engine::Node* levelScreen = levelScene->getChildByTag(kLevelScreenTag);
        if (levelScreen) {
            if (reviveHandler()) {
                reviveHandler()(levelScreen);
            } else {
                engine::Log::warningOnce("reward video: no revive is registered for the level screen");
            }
        }
        // Cleared after the handler returns, and also when the level screen or handler is absent:
        // that reward is then used up.
        global->setfreeFuhuo(false);
        return;
    }

    if (coins <= 0) return;
    OpJni::_coinsReward = coins;
    // The factory runs only with a running scene to hold its popup.
    engine::Node* popup = coinsLayerFactory() && running ? coinsLayerFactory()() : nullptr;
    if (popup) {
        running->addChild(popup, kCoinsLayerZOrder);
        return;
    }
    // The popup is what pays; without it the reward is not paid.
    engine::Log::error(engine::formatString("reward coins: no coin reward popup could be shown; %d coins not paid", coins));
}

void HostCallbacks::paySucc(const std::string& productId) {
    // The pointer refers to the caller's string, so an observer must copy the id to keep it.
    if (arrivalObserver()) arrivalObserver()(0, &productId);
    GlobalData::sharedGlobalData()->ShopSuccess(productId);
}
