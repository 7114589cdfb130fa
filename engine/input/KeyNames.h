#pragma once
#include <string>

namespace engine {

// A keyboard key, by the same numbers SDL gives its key codes: a printable
// key is its lower-case character, the others carry bit 30. A host hands the
// game the codes it reads, and the game's stored key names are SDL's, so a
// binding written on one machine reads back on another.
enum class KeyCode : int {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    A = 'a',
    D = 'd',
    E = 'e',
    P = 'p',
    S = 's',
    W = 'w',
    F1 = 0x4000003A,
    F11 = 0x40000044,
    Right = 0x4000004F,
    Left = 0x40000050,
    Down = 0x40000051,
    Up = 0x40000052,
    KeypadEnter = 0x40000058,
    Menu = 0x40000076,
    AppBack = 0x4000010E,
};

// Modifier bits that come with a key.
enum KeyModifier : int { kModShift = 1, kModCtrl = 2, kModAlt = 4, kModGui = 8 };

class KeyNames {
public:
    // SDL's name of the key ("Left", "Space", "A"); "" for Unknown.
    static std::string nameOf(KeyCode key);
    // The key of that name, any case ("left", "Return"); Unknown when none.
    static KeyCode keyNamed(const std::string& name);
};

} // namespace engine
