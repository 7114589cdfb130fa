#pragma once
#include <vector>

#include "engine/input/KeyNames.h"

namespace engine {

class KeyboardDelegate {
public:
    virtual ~KeyboardDelegate() = default;
    // True when the delegate takes the key (modifiers: KeyModifier bits).
    virtual bool keyPressed(KeyCode key, int modifiers) = 0;
};

// Keyboard keys, by code, for whoever wants them before the game's own key
// table reads them: a controls page waiting for the key of a new binding.
// The delegate added last is asked first; one that takes the key ends the
// dispatch. Delegates may be added or removed while a key is dispatched.
class KeyboardDispatcher {
public:
    void addDelegate(KeyboardDelegate* delegate);
    void removeDelegate(KeyboardDelegate* delegate);
    bool hasDelegate(const KeyboardDelegate* delegate) const;
    void removeAllDelegates() { delegates_.clear(); }
    // True when a delegate took the key.
    bool dispatch(KeyCode key, int modifiers);

private:
    std::vector<KeyboardDelegate*> delegates_;
};

} // namespace engine
