/*
 * Holds the player on a loading picture for a fixed time, then replaces the scene. The first
 * onEnter() shows the advert and the picture and starts the ticks; the last tick calls leave(),
 * which asks the installed routes for the next scene and falls back to the level map.
 */
#include "screens/VorodStressing.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "host/OpJni.h"
#include "save/GlobalData.h"
#include "screens/LoadingBackdrop.h"
#include "screens/OneScene.h"
#include "screens/ScreenRoutes.h"

namespace {
const char* const kTickKey = "wait_scene_tick";
}

engine::Scene* VorodStressing::scene(int level) {
    engine::Scene* scene = engine::Scene::create();
    if (VorodStressing* wait = create(level)) scene->addChild(wait);
    return scene;
}

bool VorodStressing::init(int level) {
    if (!Layer::init()) return false;
    level_ = level;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setTouchPriority(engine::Menu::kDefaultTouchPriority);
    setSwallowsTouches(true);
    setClaimsEveryTouch(true);
    setTouchEnabled(true);
    // The keys reach this layer and do nothing.
    setKeypadEnabled(true);
    return true;
}

void VorodStressing::onEnter() {
    Layer::onEnter();
    // Entering again neither adds a second picture nor restarts the count.
    if (shown_) return;
    shown_ = true;
    OpJni::showNativeAdByUp();
    addChild(LoadingBackdrop::create());
    ticks_ = 0;
    schedule([this](float) { tick(); }, kTickKey, kTickSeconds);
}

void VorodStressing::tick() {
    // Ticks 1 to 19 return here; the 20th, after about 2 s, goes on.
    if (++ticks_ < kTicks) return;
    unscheduleAllCallbacks();
    leave();
}

void VorodStressing::leave() {
    GlobalData* global = GlobalData::sharedGlobalData();
    ScreenRoutes* routes = ScreenRoutes::installed();
    if (!routes) engine::Log::error("wait scene: no way on is installed; back to the level map");
    // Must run before the gift-or-game flag is cleared below, since the route depends on it.
    engine::Scene* next = routes ? routes->afterWait(level_) : nullptr;
    if (!next) next = OneScene::scene(OneScene::kLevelMap);
    // Removal may drop the last reference while this method is still running.
    retain();
    removeFromParentAndCleanup(true);
    engine::Director::getInstance().replaceScene(next);
    global->setGiftOrGame(false);
    OpJni::hiddenNativeAd();
    release();
}
