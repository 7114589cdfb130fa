/*
 * Lays out a set of items around one origin and turns a single touch into the selection and
 * activation of one of them. A touch is converted to the menu's own space and tested against the
 * items' boxes, and the result goes to selectItem, which moves the highlight. The touch handlers
 * share state_ and selectedItem_: a begin must claim an item before moves, an end or a cancel have
 * any effect. Layout and hit testing both read the sorted child list, so draw order decides both.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"

namespace engine {

bool Menu::init() { return init(std::vector<MenuItem*>()); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    // While the menu is not running this only sets the flag; Layer::onEnter does the registering.
    setTouchEnabled(true);
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    setPosition(director.getVisibleOrigin() + Vec2(visible.width * 0.5f, visible.height * 0.5f));
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::addChild(Node* child, int localZOrder, int tag) {
    // A null child skips this check and is passed on to Layer::addChild.
    if (child && !dynamic_cast<MenuItem*>(child)) {
        Log::error(formatString("Menu::addChild: a %s is not a menu item and was refused", child->getClassName()));
        return;
    }
    Layer::addChild(child, localZOrder, tag);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Deselect first: selectItem calls unselected() on the old item, which the removal may
    // destroy.
    if (child && child == selectedItem_) selectItem(nullptr);
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
    selectItem(nullptr);
    Layer::removeAllChildren(cleanup);
}

std::vector<MenuItem*> Menu::items() {
    // Sorted first because callers rely on the order: alignment starts from the front, itemAt
    // searches from the back.
    sortChildren();
    std::vector<MenuItem*> result;
    result.reserve(children_.size());
    for (Node* child : children_)
        if (auto* item = dynamic_cast<MenuItem*>(child)) result.push_back(item);
    return result;
}

namespace {
// The position that puts the item's box centre at centre, whatever its anchor.
Vec2 boxCentreToPosition(const MenuItem* item, const Vec2& centre) {
    // An item anchored at (0.5, 0.5) gets centre itself; a 100 by 40 box anchored at (0, 0) and
    // centred on the origin gets (-50, -20).
    const Size box = item->rect().size;
    const Vec2 anchor = item->getAnchorPoint();
    return centre - Vec2((0.5f - anchor.x) * box.width, (0.5f - anchor.y) * box.height);
}
} // namespace

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    if (list.empty()) return;
    float height = padding * static_cast<float>(list.size() - 1);
    for (const MenuItem* item : list) height += item->rect().size.height;
    // Heights 40 and 20 with padding 5 total 65, so top starts at 32.5 and the centres land at
    // 12.5 and -22.5. Hidden items take up room too.
    float top = height * 0.5f;
    for (MenuItem* item : list) {
        const Size box = item->rect().size;
        item->setPosition(boxCentreToPosition(item, Vec2(0.f, top - box.height * 0.5f)));
        top -= box.height + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    if (list.empty()) return;
    float width = padding * static_cast<float>(list.size() - 1);
    for (const MenuItem* item : list) width += item->rect().size.width;
    float left = -width * 0.5f;
    for (MenuItem* item : list) {
        const Size box = item->rect().size;
        item->setPosition(boxCentreToPosition(item, Vec2(left + box.width * 0.5f, 0.f)));
        left += box.width + padding;
    }
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) { return touch ? itemAt(touch->getLocation()) : nullptr; }

MenuItem* Menu::itemAt(const Vec2& worldPoint) {
    if (!isShownOnScreen()) return nullptr;
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<MenuItem*> list = items();
    // Last drawn is topmost.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    // Moves within one item stop here, so selected() runs once per entry rather than on every
    // move.
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

// Applies the same conditions as onTouchBegan but changes neither state nor selection.
bool Menu::claimsTouchAt(const Vec2& location) {
    return state_ == State::Waiting && enabled_ && itemAt(location) != nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (state_ != State::Waiting || !enabled_) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    selectItem(itemForTouch(touch));
}

// Activates whatever the last begin or move selected, without testing the release point again.
// Selection and state are reset before the callback runs, so it finds the menu waiting; the local
// copy keeps the item once selectedItem_ is cleared.
void Menu::onTouchEnded(Touch*) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = selectedItem_;
    selectItem(nullptr);
    state_ = State::Waiting;
    if (!item) return;
    // The item's callback may remove the item or this menu.
    retain();
    item->retain();
    item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch*) {
    if (state_ != State::TrackingTouch) return;
    selectItem(nullptr);
    state_ = State::Waiting;
}

void Menu::onExit() {
    // A menu leaving the screen mid-touch never gets the touch's end.
    if (state_ == State::TrackingTouch) {
        selectItem(nullptr);
        state_ = State::Waiting;
    }
    Layer::onExit();
}

} // namespace engine
