#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyNames.h"

// What the player's keys do. Each action means one thing while a level is
// played and its twin on the screens and dialogs: Left and Right turn the
// aim or move the focus, Press fires or presses the focused button, Next
// swaps the launcher's bubbles or moves the focus on (Shift with it moves
// back). Each action has up to kSlots keys.
enum class ControlAction { Left, Right, Up, Down, Press, Next, Skill, Pause, Back };

// The table of keys, as the controls page changes it and the store keeps it:
// JSON text, an object from each action's id to its key names (SDL's), such
// as {"left":["Left","A"],"press":["Space","Return"]}. A key stands for at
// most one action. Keys the game keeps for itself (fullscreen, the menu key,
// the phone's back key) are never bound; Keypad Enter counts as Return.
class ControlBindings {
public:
    static constexpr int kSlots = 2;
    static constexpr int kActionCount = 9;

    struct ActionInfo {
        ControlAction action;
        const char* id;      // in the stored text
        const char* textId;  // what it does, on the controls page (the text catalogue's)
        std::array<engine::KeyCode, kSlots> defaults;
    };

    // Why a key was not bound.
    enum class Refusal { None, NoSlot, Unusable, Reserved, Taken };
    struct Binding {
        Refusal refusal = Refusal::None;
        // For Taken: the action that has the key.
        ControlAction owner = ControlAction::Press;
        bool bound() const { return refusal == Refusal::None; }
    };
    static const std::array<ActionInfo, kActionCount>& actions();
    static const ActionInfo& infoOf(ControlAction action);

    // The default keys.
    ControlBindings();

    // The stored text. An action missing from it keeps its default keys; an
    // unknown action, a key name that is no key, a reserved key or a key
    // that another action has already taken is left out, each with a line
    // in problems; text that is no JSON object gives the defaults.
    static ControlBindings parse(const std::string& text, std::vector<std::string>* problems = nullptr);
    std::string toText() const;

    // Unknown for an empty slot.
    engine::KeyCode keyOf(ControlAction action, int slot) const;
    // The action the key stands for.
    std::optional<ControlAction> actionOf(engine::KeyCode key) const;

    // Binds the key to the slot. Refused, saying why, when the key is
    // reserved or unknown or another action has it; the key already in the
    // other slot of the same action moves here.
    Binding assign(ControlAction action, int slot, engine::KeyCode key);
    // A refusal in English, for log lines.
    static std::string describe(const Binding& binding, engine::KeyCode key);

    // The game's own keys, never bound.
    static bool isReserved(engine::KeyCode key);
    bool operator==(const ControlBindings& other) const { return keys_ == other.keys_; }

private:
    static engine::KeyCode canonical(engine::KeyCode key);
    static bool validSlot(int slot) { return slot >= 0 && slot < kSlots; }

    std::array<std::array<engine::KeyCode, kSlots>, kActionCount> keys_{};
};
