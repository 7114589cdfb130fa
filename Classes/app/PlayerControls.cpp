/*
 * Turns keys, pad buttons and stick movements into actions, and asks LevelKeyboard::isPlaying at
 * each one whether it plays the level or moves the focus ring. Turning the aim takes another path:
 * events only leave their state in held_ and stickX_, and advance converts it to degrees once a
 * frame. ringInPlay_ ties the two modes together by telling a ring called up during play from one
 * left over from another screen.
 */
#include "app/PlayerControls.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/VorodApi.h"
#include "engine/core/Director.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/KeyboardDispatcher.h"
#include "save/PlayerSettings.h"

using engine::FocusNavigator;

namespace {

// The buttons Back presses on a dialog: close, resume, decline.
const std::vector<std::string> kCloseButtons = {"btn_resume", "btn_close", "item_btn_close", "level_start_close_bt",
                                                "btn_controls_close"};
constexpr const char* kResumeButton = "btn_resume";

FocusNavigator& focus() { return engine::Director::getInstance().getFocusNavigator(); }

void backKey() { engine::Director::getInstance().queueKey(engine::KeypadKey::Back); }

// The shoulder buttons are absent because they need a direction as well as an action, so padButton
// handles them itself.
std::optional<ControlAction> padAction(int button) {
    switch (button) {
    case VOROD_PAD_A: return ControlAction::Press;
    case VOROD_PAD_B: return ControlAction::Back;
    case VOROD_PAD_X: return ControlAction::Next;
    case VOROD_PAD_Y: return ControlAction::Skill;
    case VOROD_PAD_START: return ControlAction::Pause;
    case VOROD_PAD_DPAD_UP: return ControlAction::Up;
    case VOROD_PAD_DPAD_DOWN: return ControlAction::Down;
    case VOROD_PAD_DPAD_LEFT: return ControlAction::Left;
    case VOROD_PAD_DPAD_RIGHT: return ControlAction::Right;
    default: return std::nullopt;
    }
}

// reverse matters only for Next. An empty result tells navigateAction that the action is a press
// and not a move.
std::optional<FocusNavigator::Move> moveOf(ControlAction action, bool reverse) {
    switch (action) {
    case ControlAction::Left: return FocusNavigator::Move::Left;
    case ControlAction::Right: return FocusNavigator::Move::Right;
    case ControlAction::Up: return FocusNavigator::Move::Up;
    case ControlAction::Down: return FocusNavigator::Move::Down;
    case ControlAction::Next: return reverse ? FocusNavigator::Move::Previous : FocusNavigator::Move::Next;
    default: return std::nullopt;
    }
}

} // namespace

void PlayerControls::keyDown(engine::KeyCode key, int modifiers) {
    // Asked before the modifier test, so a listener here also sees keys pressed with Ctrl or Alt.
    if (engine::Director::getInstance().getKeyboardDispatcher().dispatch(key, modifiers)) return;
    // Shift is left out of the mask because it reverses Next further down.
    if ((modifiers & (engine::kModCtrl | engine::kModAlt | engine::kModGui)) != 0) return;
    // The phone's own keys, which no table changes.
    if (key == engine::KeyCode::AppBack) return backKey();
    if (key == engine::KeyCode::F1 || key == engine::KeyCode::Menu) {
        engine::Director::getInstance().queueKey(engine::KeypadKey::Menu);
        return;
    }
    const std::optional<ControlAction> action = PlayerSettings::keys().actionOf(key);
    if (!action) return;
    // In play a turn is a state that lasts until the key is let go, so it is only noted here.
    // Elsewhere the same keys fall through to act and move the ring once.
    if (*action == ControlAction::Left || *action == ControlAction::Right) {
        if (LevelKeyboard::isPlaying()) {
            hold(*action == ControlAction::Left ? Held::KeyLeft : Held::KeyRight, true);
            return;
        }
    }
    act(*action, (modifiers & engine::kModShift) != 0);
}

void PlayerControls::keyUp(engine::KeyCode key) {
    // By key alone: the table may have changed while it was held, and a key
    // let go must never leave the aim turning.
    const std::optional<ControlAction> action = PlayerSettings::keys().actionOf(key);
    if (action == ControlAction::Left) hold(Held::KeyLeft, false);
    if (action == ControlAction::Right) hold(Held::KeyRight, false);
}

void PlayerControls::padButton(int button, bool down) {
    const bool turn = button == VOROD_PAD_DPAD_LEFT || button == VOROD_PAD_DPAD_RIGHT;
    // A release is taken whether or not a level is played, so a turn begun in play ends even if a
    // dialog opened meanwhile. A press outside play falls through and moves the ring.
    if (turn && (!down || LevelKeyboard::isPlaying())) {
        hold(button == VOROD_PAD_DPAD_LEFT ? Held::PadLeft : Held::PadRight, down);
        return;
    }
    if (!down) return;
    if (button == VOROD_PAD_LEFT_SHOULDER || button == VOROD_PAD_RIGHT_SHOULDER) {
        if (!LevelKeyboard::isPlaying()) act(ControlAction::Next, button == VOROD_PAD_LEFT_SHOULDER);
        return;
    }
    if (const std::optional<ControlAction> action = padAction(button)) act(*action, false);
}

void PlayerControls::padAxis(int axis, float value) {
    // NaN would pass through clamp unchanged and spoil the aim through stickX_, so it is dropped
    // here together with infinities.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, -1.f, 1.f);
    if (axis == VOROD_PAD_LEFT_X) {
        // Kept outside play too, because a stick held still may send no new value when play goes
        // on.
        stickX_ = value;
        if (!LevelKeyboard::isPlaying()) stickNavigation(value, stickLatchX_, ControlAction::Left, ControlAction::Right);
    } else if (axis == VOROD_PAD_LEFT_Y && !LevelKeyboard::isPlaying()) {
        // The stick's y grows downwards. In a level it only aims, however
        // it leans.
        stickNavigation(value, stickLatchY_, ControlAction::Up, ControlAction::Down);
    }
}

// One push gives one move, with a gap between the two limits so a trembling stick does not repeat.
// Readings of 0.7, 0.5, 0.65 act once, at 0.7; only after one below 0.3, such as 0.2, does another
// 0.7 act again. A jump from 0.7 straight to -0.7 stays latched and does nothing.
void PlayerControls::stickNavigation(float value, int& latched, ControlAction lower, ControlAction higher) {
    if (std::fabs(value) < kStickRest) latched = 0;
    if (latched != 0 || std::fabs(value) < kStickPush) return;
    latched = value < 0.f ? -1 : 1;
    act(value < 0.f ? lower : higher, false);
}

// Keys and d-pad have separate slots, so letting go of one does not end a turn still held on the
// other.
void PlayerControls::hold(Held which, bool down) {
    held_[static_cast<size_t>(which)] = down;
    // Turning takes the ring away: the keys play again.
    if (down) hideRing();
}

void PlayerControls::act(ControlAction action, bool reverse) {
    if (LevelKeyboard::isPlaying()) {
        playAction(action);
    } else {
        navigateAction(action, reverse);
    }
}

void PlayerControls::playAction(ControlAction action) {
    FocusNavigator& ring = focus();
    // A ring brought from the screens before the level is no ring of play.
    if (!ringInPlay_) hideRing();
    switch (action) {
    case ControlAction::Up:
    case ControlAction::Down:
        // Without this flag advance would hide the ring again on the next frame.
        ringInPlay_ = true;
        ring.move(*moveOf(action, false));
        break;
    case ControlAction::Press:
        // A leftover ring has been hidden above, so one that still shows was called up in play and
        // takes the press instead of the launcher.
        if (ring.isRingShown()) {
            ring.press();
            hideRing();
        } else {
            keyboard_.fire();
        }
        break;
    case ControlAction::Next: keyboard_.swap(); break;
    case ControlAction::Skill: keyboard_.nextSkill(); break;
    case ControlAction::Pause: keyboard_.pause(); break;
    case ControlAction::Back:
        if (ring.isRingShown()) {
            hideRing();
        } else {
            backKey();
        }
        break;
    // Turns in play go through hold or stickX_ and never need an action here.
    case ControlAction::Left:
    case ControlAction::Right: break;
    }
}

void PlayerControls::navigateAction(ControlAction action, bool reverse) {
    FocusNavigator& ring = focus();
    // The ring now belongs to this screen, so advance takes it away once play goes on.
    ringInPlay_ = false;
    if (const std::optional<FocusNavigator::Move> move = moveOf(action, reverse)) {
        ring.move(*move);
        return;
    }
    switch (action) {
    case ControlAction::Press: ring.press(); break;
    case ControlAction::Back:
        if (!ring.pressNamed(kCloseButtons)) backKey();
        break;
    case ControlAction::Pause: ring.pressNamed({kResumeButton}); break;
    default: break;
    }
}

void PlayerControls::advance(float dt) {
    if (!ringInPlay_ && LevelKeyboard::isPlaying()) hideRing();
    const auto held = [this](Held which) { return held_[static_cast<size_t>(which)]; };
    float speed = 0.f;
    // Key and d-pad on the same side count once, giving 60 degrees a second and not 120. Left and
    // right together cancel out.
    if (held(Held::KeyLeft) || held(Held::PadLeft)) speed -= kTurnDegreesPerSecond;
    if (held(Held::KeyRight) || held(Held::PadRight)) speed += kTurnDegreesPerSecond;
    if (std::fabs(stickX_) > kStickDeadZone) {
        // Rescaled so the speed starts from zero at the edge of the dead zone: a stick at 0.6
        // gives 0.4 / 0.8 = 0.5, or 45 degrees a second. This adds to any held key.
        const float lean = (std::fabs(stickX_) - kStickDeadZone) / (1.f - kStickDeadZone);
        speed += std::copysign(lean * kStickDegreesPerSecond, stickX_);
    }
    // Written as !(dt > 0.f) so that a NaN length is refused along with zero and negative ones.
    if (speed == 0.f || !(dt > 0.f) || !LevelKeyboard::isPlaying()) return;
    if (std::fabs(stickX_) > kStickDeadZone) hideRing();
    const float before = keyboard_.aimDegrees();
    // From 74 degrees at 60 a second, a 0.05 second frame would reach 77 and is held at 75. The
    // next frame changes nothing, so aim is not called again.
    const float turned = std::clamp(before + speed * dt, -kMaxAimDegrees, kMaxAimDegrees);
    if (turned != before) keyboard_.aim(turned);
}

// The latches go too, so a stick still pushed counts as a fresh push at its next reading.
void PlayerControls::releaseAll() {
    held_.fill(false);
    stickX_ = 0.f;
    stickLatchX_ = 0;
    stickLatchY_ = 0;
}

void PlayerControls::pointerUsed() { hideRing(); }

void PlayerControls::levelStarting() {
    releaseAll();
    // Assigned in place, so a reference from levelKeyboard() stays valid and sees the fresh state.
    keyboard_ = LevelKeyboard();
    ringInPlay_ = false;
    focus().reset();
}

void PlayerControls::hideRing() {
    focus().hideRing();
    ringInPlay_ = false;
}
