#pragma once
#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// A layer of menu items that takes touches at priority kDefaultTouchPriority
// (-128, ahead of ordinary layers) and swallows them.
//
// The menu sits at the centre of the visible area by default with anchor
// (0,0), so item positions are offsets from the screen centre; an item at
// (0,0) is centred. Setting the menu's position moves that origin.
//
// One touch at a time: a touch that begins on the topmost visible, enabled
// item (the item and all its ancestors visible) is claimed and selects it;
// moves select whichever item is under the finger (none when it leaves);
// release activates the selected item; cancel only unselects. Subclasses can
// reuse these steps and inspect the tracking state.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;
    static constexpr float kDefaultPadding = 5.f;

    enum class State { Waiting, TrackingTouch };

    static Menu* create() { return createRef<Menu>(); }
    static Menu* create(std::initializer_list<MenuItem*> items) {
        return createRef<Menu>(std::vector<MenuItem*>(items));
    }
    static Menu* createWithItems(const std::vector<MenuItem*>& items) { return createRef<Menu>(items); }
    bool init() override;
    // Null entries are skipped.
    bool init(const std::vector<MenuItem*>& items);
    const char* getClassName() const override { return "Menu"; }

    // Only menu items are accepted; anything else is refused with a log line.
    using Layer::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    // A disabled menu claims no touches; its items keep their own state.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Stack the items around the menu's origin, first item on top (or on the
    // left), with padding between their boxes.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    State getState() const { return state_; }
    bool isTrackingTouch() const { return state_ == State::TrackingTouch; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    // The topmost visible, enabled item at a point in design units, or null
    // (also while the menu is not shown).
    MenuItem* itemAt(const Vec2& worldPoint);

    bool onTouchBegan(Touch* touch) override;
    bool claimsTouchAt(const Vec2& location) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;

protected:
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch);
    // Moves the highlight to item (null: none).
    void selectItem(MenuItem* item);
    void setState(State state) { state_ = state; }
    // The menu and every ancestor visible.
    bool isShownOnScreen() const;

private:
    std::vector<MenuItem*> items();

    // A child of this menu while set; cleared when it is removed.
    MenuItem* selectedItem_ = nullptr;
    State state_ = State::Waiting;
    bool enabled_ = true;
};

} // namespace engine
