#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A touchable entry of a Menu. The base item draws nothing, which makes it an
// invisible tap area of its content size. Anchored at its centre.
class MenuItem : public Node {
public:
    using ItemCallback = std::function<void(Ref* sender)>;

    static MenuItem* create() { return createRef<MenuItem>(); }
    static MenuItem* create(const ItemCallback& callback) { return createRef<MenuItem>(callback); }
    bool init() override;
    bool init(const ItemCallback& callback);
    const char* getClassName() const override { return "MenuItem"; }

    void setCallback(const ItemCallback& callback) { callback_ = callback; }

    // Runs the callback with this item as sender, when enabled. The callback
    // may remove the item or its menu.
    virtual void activate();
    // Highlight on and off while a finger is on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The area that takes touches, in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

private:
    ItemCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
