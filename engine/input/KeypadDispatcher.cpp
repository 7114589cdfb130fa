#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) {
        Log::error("KeypadDispatcher::addDelegate: null delegate");
        return;
    }
    if (hasDelegate(delegate)) return;
    delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) { std::erase(delegates_, delegate); }

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeypadDispatcher::removeAllDelegates() { delegates_.clear(); }

void KeypadDispatcher::dispatch(KeypadKey key) {
    // Walk a snapshot and re-check each delegate: a handler may remove others
    // (or itself, or destroy itself) and register new ones, which wait for
    // the next key.
    const std::vector<KeypadDelegate*> snapshot = delegates_;
    for (KeypadDelegate* delegate : snapshot) {
        if (!hasDelegate(delegate)) continue;
        switch (key) {
        case KeypadKey::Back:
            delegate->keyBackClicked();
            break;
        case KeypadKey::Menu:
            delegate->keyMenuClicked();
            break;
        }
    }
}

} // namespace engine
