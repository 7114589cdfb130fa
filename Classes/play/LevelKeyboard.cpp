/*
 * Turns key commands into touches on the running level. Each command looks the running scene up
 * afresh and does nothing without the part it needs. Only the angle and `held_` live on between
 * calls: aim() puts the finger down or moves it, while fire() and swap() lift it and clear
 * `held_`. Those three talk to the level layer's touch handlers directly; pause() clicks its
 * widget, and nextSkill() queues its tap with the Director.
 */
#include "play/LevelKeyboard.h"

#include <cmath>

#include "board/VorodMapLayer.h"
#include "engine/core/Director.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelHud.h"
#include "play/LevelSkills.h"

namespace {

// The board takes only the first finger (the mouse's id).
constexpr int kKeyboardTouchId = 0;
constexpr float kDegreesToRadians = 0.017453292f;

VorodMapLayer* boardOf(const DizurevevScene* scene) {
    const DizurevevLayer* hud = scene ? scene->getGameLayer() : nullptr;
    return hud ? hud->getMapLayer() : nullptr;
}

} // namespace

DizurevevScene* LevelKeyboard::heldScene() const {
    // A level left since the press takes its finger with it.
    return held_ && held_ == DizurevevScene::findRunning() ? held_ : nullptr;
}

// Angles count from straight up, so sine gives x and cosine gives y: 0 degrees is (0, 300) from
// the shooter, 30 degrees about (150, 260). The board is used unchecked, so callers test boardOf()
// first.
engine::Vec2 LevelKeyboard::aimPoint(const DizurevevScene* scene) const {
    const VorodMapLayer* board = boardOf(scene);
    const float radians = degrees_ * kDegreesToRadians;
    const engine::Vec2 onBoard =
        board->getReadyPos(1) + engine::Vec2(std::sin(radians), std::cos(radians)) * kAimReach;
    return board->convertToWorldSpace(onBoard);
}

// Keys hold and lift the finger themselves: they go to the level layer past
// the scene's tap-to-fire, which is for fingers.
void LevelKeyboard::press(DizurevevScene* scene, const engine::Vec2& point) {
    engine::Touch touch(kKeyboardTouchId, point);
    DizurevevLayer* level = scene->getGameLayer();
    // A finger already down is only moved, so the layer gets one began per hold. A refused began
    // leaves `held_` unset, and the next aim() tries a fresh one.
    if (heldScene() == scene) {
        level->onTouchMoved(&touch);
    } else if (level->onTouchBegan(&touch)) {
        held_ = scene;
    }
}

void LevelKeyboard::lift(DizurevevScene* scene, const engine::Vec2& point) {
    engine::Touch touch(kKeyboardTouchId, point);
    DizurevevLayer* level = scene->getGameLayer();
    // With no finger down, one is put down here first, so firing or swapping works without an
    // earlier aim(). If the layer refuses it, no ended follows.
    if (heldScene() != scene && !level->onTouchBegan(&touch)) return;
    // Cleared before the layer handles the release, so the finger already counts as up while that
    // runs.
    held_ = nullptr;
    level->onTouchEnded(&touch);
}

void LevelKeyboard::aim(float degrees) {
    // Stored even with no level running; the next fire() uses this angle.
    degrees_ = degrees;
    DizurevevScene* scene = DizurevevScene::findRunning();
    if (!boardOf(scene)) return;
    press(scene, aimPoint(scene));
}

void LevelKeyboard::fire() {
    DizurevevScene* scene = DizurevevScene::findRunning();
    if (!boardOf(scene)) return;
    lift(scene, aimPoint(scene));
}

void LevelKeyboard::swap() {
    DizurevevScene* scene = DizurevevScene::findRunning();
    const VorodMapLayer* board = boardOf(scene);
    if (!board || !board->getLauncherSprite()) return;
    lift(scene, board->convertToWorldSpace(board->getLauncherSprite()->getPosition()));
}

void LevelKeyboard::pause() {
    const DizurevevScene* scene = DizurevevScene::findRunning();
    const DizurevevLayer* hud = scene ? scene->getGameLayer() : nullptr;
    engine::Widget* button = hud ? hud->getHud().getHudWidgets().pauseButton : nullptr;
    if (!button || !button->canTakeTouches()) return;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    button->touchBegan(centre);
    button->touchEnded(centre);
}

void LevelKeyboard::nextSkill() {
    DizurevevScene* scene = DizurevevScene::findRunning();
    DizurevevLayer* hud = scene ? scene->getGameLayer() : nullptr;
    if (!hud) return;
    const SkillArming& arming = hud->getSkills().getArming();
    // With no skill armed, -1 starts the search at slot 0. With slot 1 armed and three slots, the
    // steps visit 2, 0, then 1, the armed one, which is skipped.
    int armed = -1;
    for (int slot = 0; slot < SkillArming::kSlots; ++slot)
        if (arming.isArmed(slot)) armed = slot;
    for (int step = 1; step <= SkillArming::kSlots; ++step) {
        const int slot = (armed + step + SkillArming::kSlots) % SkillArming::kSlots;
        engine::Widget* icon = hud->getHud().getHudWidgets().skillIcons[static_cast<size_t>(slot)];
        // Slots without stock are passed over because a tap there would open the shop instead of
        // arming.
        if (slot == armed || arming.getStock(slot) <= 0 || !icon || !icon->canTakeTouches()) continue;
        const engine::Size size = icon->getContentSize();
        const engine::Vec2 centre = icon->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        engine::Director& director = engine::Director::getInstance();
        director.queueTouch(engine::TouchPhase::Began, engine::FocusNavigator::kPressTouchId, centre);
        director.queueTouch(engine::TouchPhase::Ended, engine::FocusNavigator::kPressTouchId, centre);
        return;
    }
}

bool LevelKeyboard::isPlaying() {
    DizurevevScene* scene = DizurevevScene::findRunning();
    const VorodMapLayer* board = boardOf(scene);
    if (!board) return false;
    // Asks about the shooter's spot, the point that aiming starts from.
    const engine::Vec2 launcher = board->convertToWorldSpace(board->getReadyPos(1));
    return engine::Director::getInstance().getTouchDispatcher().wouldOffer(scene, launcher);
}
