#include "engine/input/KeyboardDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

void KeyboardDispatcher::addDelegate(KeyboardDelegate* delegate) {
    if (!delegate) {
        Log::error("KeyboardDispatcher::addDelegate: null delegate");
        return;
    }
    if (!hasDelegate(delegate)) delegates_.push_back(delegate);
}

void KeyboardDispatcher::removeDelegate(KeyboardDelegate* delegate) { std::erase(delegates_, delegate); }

bool KeyboardDispatcher::hasDelegate(const KeyboardDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

bool KeyboardDispatcher::dispatch(KeyCode key, int modifiers) {
    // A snapshot, each delegate checked again: a handler may remove others or
    // itself, and one added meanwhile waits for the next key.
    const std::vector<KeyboardDelegate*> snapshot = delegates_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (hasDelegate(*it) && (*it)->keyPressed(key, modifiers)) return true;
    }
    return false;
}

} // namespace engine
