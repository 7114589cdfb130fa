/*
 * Shows a turning wheel of bubbles and a tap counter kept in the settings store. init builds the
 * nodes, loads the stored count and enables touch and key input. Each finished touch then stores
 * the new count, updates both labels, bursts a bubble, plays a sound and posts a notification. The
 * handlers use the labels that init creates, so init must have succeeded before they run.
 */
#include "demo/DemoScene.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {
const char* const kBubblePictures[] = {
    "tx_effect/bubble_red/bubble_red.png",       "tx_effect/bubble_yellow/bubble_yellow.png",
    "tx_effect/bubble_blue/bubble_blue.png",     "tx_effect/bubble_green/bubble_green.png",
    "tx_effect/bubble_purple/bubble_purple.png", "tx_effect/bubble_orange/bubble_orange.png",
};
// Must match the number of pictures above, since it bounds both the wheel loop and the random pick
// in burstAt.
constexpr int kBubbleCount = 6;
const char* const kTapKey = "DEMO_TAPS";
const char* const kPopSound = "sounds/demo_pop.wav";
} // namespace

Scene* DemoScene::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created, the scene is still returned, without it.
    if (DemoScene* layer = DemoScene::create()) scene->addChild(layer);
    return scene;
}

bool DemoScene::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance().getVisibleSize();
    const Vec2 centre(visible.width * 0.5f, visible.height * 0.5f);

    addChild(LayerColor::create(Color4B(24, 36, 72, 255)), -10);
    LayerColor* band = LayerColor::create(Color4B(60, 90, 160, 255), visible.width, visible.height * 0.35f);
    // Replaces the alpha of 255 given above, so the darker layer behind shows through the band.
    band->setOpacity(120);
    addChild(band, -9);

    LabelTTF* title = LabelTTF::create("Vorod", "fonts/DejaVuSans-Bold.ttf", 96);
    title->setPosition(centre.x, visible.height - 160.f);
    addChild(title, 2);

    status_ = LabelTTF::create("Tap anywhere", "fonts/DejaVuSans.ttf", 40);
    status_->setPosition(centre.x, 180.f);
    addChild(status_, 2);

    taps_ = SettingsStore::getInstance().getIntegerForKey(kTapKey, 0);
    counter_ = LabelTTF::create("", "fonts/DejaVuSans.ttf", 36);
    counter_->setColor(Color3B(255, 220, 120));
    counter_->setPosition(centre.x, 110.f);
    addChild(counter_, 2);
    // Needs both taps_ and counter_ to be set; it fills the label that was created empty.
    refreshCounter();

    // A wheel of bubbles turning slowly around the centre, each one bobbing.
    Node* wheel = Node::create();
    wheel->setPosition(centre);
    addChild(wheel, 1);
    for (int i = 0; i < kBubbleCount; ++i) {
        // Spaces the bubbles evenly, 60 degrees apart for six. Bubble 1 sits at about (110, 190.5)
        // from the wheel's centre.
        const float angle = 2.f * 3.14159265f * static_cast<float>(i) / kBubbleCount;
        Sprite* bubble = Sprite::create(kBubblePictures[i]);
        bubble->setPosition(std::cos(angle) * 220.f, std::sin(angle) * 220.f);
        bubble->setScale(1.6f);
        // The two moves cancel out, so the endless repeat does not drift. They act in the wheel's
        // coordinates, so the bobbing direction turns with it.
        bubble->runAction(RepeatForever::create(Sequence::create(
            {EaseInOut::create(MoveBy::create(0.8f, Vec2(0.f, 18.f)), 2.f),
             EaseInOut::create(MoveBy::create(0.8f, Vec2(0.f, -18.f)), 2.f)})));
        wheel->addChild(bubble);
    }
    wheel->runAction(RepeatForever::create(RotateBy::create(12.f, 360.f)));

    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// Accepts a touch wherever it lands; the work happens in onTouchEnded.
bool DemoScene::onTouchBegan(Touch*) { return true; }

void DemoScene::onTouchEnded(Touch* touch) {
    ++taps_;
    SettingsStore& store = SettingsStore::getInstance();
    // Stored and flushed on every tap, before any of the effects start.
    store.setIntegerForKey(kTapKey, taps_);
    store.flush();
    refreshCounter();
    status_->setString("Pop!");
    burstAt(touch->getLocation());
    AudioEngine::getInstance().playEffect(kPopSound);
    NotificationCenter::getInstance().postNotification("demo_touch_msg");
}

void DemoScene::burstAt(const Vec2& point) {
    Sprite* bubble = Sprite::create(kBubblePictures[Random::range(0, kBubbleCount - 1)]);
    bubble->setPosition(point);
    bubble->setScale(0.4f);
    addChild(bubble, 3);
    bubble->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(0.35f, 2.2f), FadeOut::create(0.35f)}), RemoveSelf::create()}));
}

void DemoScene::refreshCounter() { counter_->setString(formatString("Taps: %d", taps_)); }

// Only changes the label and posts the message; leaving the scene is up to whoever observes it.
void DemoScene::keyBackClicked() {
    status_->setString("Back");
    NotificationCenter::getInstance().postNotification("demo_back_msg");
}

void DemoScene::keyMenuClicked() {
    status_->setString("Menu");
    NotificationCenter::getInstance().postNotification("demo_menu_msg");
}
