/*
 * Builds the scene of one level and passes frames and input on to its HUD layer. scene() tells the
 * observer, records the level and wraps a new level layer in an engine scene; init() then sets up
 * the physics world, background, side bars, effect container and HUD layer in that order.
 * gameLayer_, which the HUD layer sets through setGameLayer(), is the one route for steps, touches
 * and the back key, and each handler checks it for null first.
 */
#include "play/DizurevevScene.h"

#include <string>

#include <box2d/box2d.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/MobClickCpp.h"
#include "play/DizurevevLayer.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"

namespace {

constexpr const char* kBackgroundPicture = "other/bg_game.jpg";
constexpr uint8_t kSideBarOpacity = 60;

// A function-local static is constructed on first use, so an observer can be registered during
// static initialisation without depending on the order of source files.
DizurevevScene::StartObserver& startObserver() {
    static DizurevevScene::StartObserver observer;
    return observer;
}

} // namespace

void DizurevevScene::setStartObserver(StartObserver observer) { startObserver() = std::move(observer); }

engine::Scene* DizurevevScene::scene(int level) {
    if (startObserver()) startObserver()(level);
    UserData::sharedUserData()->setCurLevel(level);
    engine::Scene* scene = engine::Scene::create();
    umeng::MobClickCpp::startLevel(std::to_string(level).c_str());
    // A level that fails to build still yields a scene, only without a child, and findRunning()
    // then gives null for it.
    if (DizurevevScene* layer = DizurevevScene::create(level)) scene->addChild(layer);
    return scene;
}

DizurevevScene* DizurevevScene::create(int level) { return engine::createRef<DizurevevScene>(level); }

DizurevevScene* DizurevevScene::findRunning() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    // The tag is just a number that another node could carry too; the cast turns such a node into
    // null instead of a wrong pointer.
    return running ? dynamic_cast<DizurevevScene*>(running->getChildByTag(kTag)) : nullptr;
}

bool DizurevevScene::init(int level) {
    if (!engine::Layer::init()) return false;
    level_ = level;
    umeng::MobClickCpp::event("into_level", "level_id", level);
    // A level's tutorial starts unfinished; its overlay marks the end.
    UserData::sharedUserData()->setIsYingdaoEnd(false);

    world_ = new b2World(b2Vec2(0.f, kGravityY));
    // Bodies at rest may sleep and cost the solver nothing until something wakes them. Continuous
    // physics keeps fast bodies from passing through thin static ones between two steps.
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);

    addBackground();
    addSideBars();

    effectContainer_ = engine::Sprite::create();
    effectContainer_->setPosition(0.f, 0.f);
    effectContainer_->setScale(1.f);
    addChild(effectContainer_);

    // The HUD layer's board takes the world over as soon as it is created,
    // so the world is never deleted here, not even when the HUD fails.
    DizurevevLayer* hud = DizurevevLayer::create(this, world_, level);
    if (!hud) {
        engine::Log::error(engine::formatString("level %d: the level screen could not be built", level));
        // The HUD layer may have registered itself and handed the world on before it failed, so
        // neither pointer can be relied on after this.
        gameLayer_ = nullptr;
        world_ = nullptr;
        return false;
    }
    addChild(hud);

    scheduleUpdate();
    setTouchEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setKeypadEnabled(true);
    setTag(kTag);
    return true;
}

void DizurevevScene::addBackground() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
    engine::Sprite* background = engine::Sprite::create(kBackgroundPicture);
    background->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
    const engine::Size picture = background->getContentSize();
    // A missing picture has no size to scale; it draws nothing anyway.
    if (picture.width > 0.f && picture.height > 0.f) {
        // Each axis has its own factor, so the picture fills the visible area exactly and may be
        // stretched: 640 by 960 on an area of 640 by 1200 gives 1 and 1.25.
        background->setScale(visible.width / picture.width, visible.height / picture.height);
    }
    addChild(background);
}

void DizurevevScene::addSideBars() {
    if (!GlobalData::sharedGlobalData()->isWideScreen) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The width beyond the design width is split evenly: 960 visible against a design width of 720
    // gives two bars of 120, at x 0 and x 840. Without a surplus there is nothing to cover and no
    // bar is made.
    const float barWidth = (visible.width - GlobalData::sharedGlobalData()->designWidth) / 2.f;
    if (barWidth <= 0.f) return;
    const float lefts[2] = {0.f, visible.width - barWidth};
    for (float x : lefts) {
        engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, kSideBarOpacity), barWidth,
                                                             visible.height);
        bar->setPosition(x, 0.f);
        addChild(bar, 1);
    }
}

void DizurevevScene::update(float dt) {
    if (gameLayer_) gameLayer_->update(dt);
    // The sound player is stepped even when there is no game layer.
    SoundControl::sharedSoundControl()->upPlayEffect();
}

bool DizurevevScene::onTouchBegan(engine::Touch* touch) {
    // Without a game layer the touch is reported as not taken; otherwise TapToFire's answer is
    // passed on.
    return gameLayer_ ? tapToFire_.began(*gameLayer_, touch) : false;
}

void DizurevevScene::onTouchMoved(engine::Touch* touch) {
    if (gameLayer_) tapToFire_.moved(*gameLayer_, touch);
}

void DizurevevScene::onTouchEnded(engine::Touch* touch) {
    if (gameLayer_) tapToFire_.ended(*gameLayer_, touch);
}

void DizurevevScene::onTouchCancelled(engine::Touch* touch) {
    if (gameLayer_) tapToFire_.cancelled(*gameLayer_, touch);
}

void DizurevevScene::keyBackClicked() {
    SoundControl::sharedSoundControl()->playEffect("btn");
    // The HUD decides what the key means (the pause dialog, once it exists).
    if (gameLayer_) gameLayer_->keyBackClicked();
}
