#pragma once
#include <vector>

namespace engine {

enum class KeypadKey { Back, Menu };

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Back and menu keys go to every registered delegate, in registration order.
// Delegates may be added or removed while a key is dispatched.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void removeAllDelegates();
    void dispatch(KeypadKey key);

private:
    std::vector<KeypadDelegate*> delegates_;
};

} // namespace engine
