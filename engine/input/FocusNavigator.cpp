/*
 * Moves a focus ring over whatever can be pressed in the running scene and presses it with queued
 * touches. Each operation collects the pressables afresh: PressableFinder walks the scene and
 * keeps the nodes a touch would reach, and sorting puts them in reading order. The focus is
 * remembered as a node pointer and looked up in that new list, so a node that has gone gives way
 * to the first one. Until the ring is shown, the first move or press only shows it; after that,
 * moves pick a target and scroll it into view.
 */
#include "engine/input/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/core/Director.h"
#include "engine/extensions/ScrollView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

constexpr float kSliderEndFraction = 0.1f;
const Color4B kRingColour(255, 214, 40, 255);
const Color4B kRingShadow(40, 24, 8, 220);

// fx and fy are fractions of the content size, so (0, 0) and (1, 1) are opposite corners and (0.5,
// 0.5) is the centre.
Vec2 boxPoint(const Node& node, float fx, float fy) {
    const Size size = node.getContentSize();
    return node.convertToWorldSpace(Vec2(size.width * fx, size.height * fy));
}

// The node's content box in design units, as the box around its corners.
Rect worldBox(const Node& node) {
    // All four corners are needed: under a rotation the lowest and highest coordinates can come
    // from any of them.
    const Vec2 corners[4] = {boxPoint(node, 0.f, 0.f), boxPoint(node, 1.f, 0.f), boxPoint(node, 0.f, 1.f),
                             boxPoint(node, 1.f, 1.f)};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = Vec2(std::min(low.x, corner.x), std::min(low.y, corner.y));
        high = Vec2(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

// A slider is pressed near the end away from its value: at 70 percent the point lies a tenth along
// its width, at 30 percent nine tenths. Other widgets are pressed in the middle.
Vec2 pressPointOf(const Widget& widget) {
    if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
        const float along = slider->getPercent() >= 50 ? kSliderEndFraction : 1.f - kSliderEndFraction;
        return boxPoint(widget, along, 0.5f);
    }
    return boxPoint(widget, 0.5f, 0.5f);
}

ScrollView* scrollViewAround(const Node* node) {
    // Starts at the parent, so passing a ScrollView gives the next one outside it. reveal uses
    // this to climb through nested views.
    for (Node* up = node ? node->getParent() : nullptr; up; up = up->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(up)) return view;
    }
    return nullptr;
}

// Checks all the views above the node, not just the nearest, because an outer view can cut off
// what an inner one shows.
bool inEveryScrollView(const Node* node, const Vec2& point) {
    for (const Node* up = node->getParent(); up; up = up->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(up);
        if (view && !view->isInView(point)) return false;
    }
    return true;
}

bool onScreen(const Vec2& point) {
    const Director& director = Director::getInstance();
    return Rect(director.getVisibleOrigin(), director.getVisibleSize()).containsPoint(point);
}

// Collects pressables in scene order. Being visible and enabled is not enough: the node must also
// be the one its own layer or menu finds at the press point, and the dispatcher must be ready to
// offer a touch there to that receiver.
class PressableFinder {
public:
    explicit PressableFinder(const TouchDispatcher& dispatcher) : dispatcher_(dispatcher) {}

    void walk(Node* node, UILayer* layer) {
        if (!node->isVisible()) return;
        // Widgets get their touches through the nearest UILayer above them. A layer with touch off
        // clears the pointer, so widgets below it are skipped, while menus there are still looked
        // at because they are receivers themselves.
        if (auto* ui = dynamic_cast<UILayer*>(node)) layer = ui->isTouchEnabled() ? ui : nullptr;
        if (auto* menu = dynamic_cast<Menu*>(node)) addItems(*menu);
        if (auto* widget = dynamic_cast<Widget*>(node); widget && layer) addWidget(*widget, *layer);
        node->sortChildren();
        for (Node* child : node->getChildren()) walk(child, layer);
    }

    std::vector<FocusNavigator::Pressable> found;

private:
    bool reachable(const Node& node, TouchDelegate& receiver, const Vec2& point) const {
        return onScreen(point) && inEveryScrollView(&node, point) && dispatcher_.wouldOffer(&receiver, point);
    }

    void addWidget(Widget& widget, UILayer& layer) {
        if (!widget.hasPressListener() || !widget.canTakeTouches()) return;
        const Vec2 point = pressPointOf(widget);
        // Something lying over the press point makes widgetAt return another widget, and this one
        // is left out.
        if (layer.widgetAt(point) != &widget || !reachable(widget, layer, point)) return;
        // The centre places the widget in its row and the press point takes the touch; they differ
        // for a slider.
        found.push_back({&widget, boxPoint(widget, 0.5f, 0.5f), point});
    }

    void addItems(Menu& menu) {
        if (!menu.isRunning() || !menu.isEnabled() || !menu.isTouchEnabled()) return;
        for (Node* child : menu.getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            const Vec2 point = boxPoint(*item, 0.5f, 0.5f);
            if (menu.itemAt(point) != item || !reachable(*item, menu, point)) continue;
            found.push_back({item, point, point});
        }
    }

    const TouchDispatcher& dispatcher_;
};

// Reading order: rows from the top, left to right in a row.
void sortInReadingOrder(std::vector<FocusNavigator::Pressable>& list) {
    // World y grows upwards, so the larger y comes first.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.centre.y > b.centre.y; });
    size_t rowStart = 0;
    // Runs one step past the end so that the last row is sorted as well.
    for (size_t i = 1; i <= list.size(); ++i) {
        // Measured from the row's topmost entry, not from the neighbour, so a slanting line cannot
        // grow into one row. With a tolerance of 10, heights 100 and 94 share a row, while 88 is
        // 12 below the first and starts another.
        if (i < list.size() && list[rowStart].centre.y - list[i].centre.y < FocusNavigator::kRowTolerance) continue;
        std::stable_sort(list.begin() + static_cast<long>(rowStart), list.begin() + static_cast<long>(i),
                         [](const auto& a, const auto& b) { return a.centre.x < b.centre.x; });
        rowStart = i;
    }
}

// The row of each pressable: numbered from the top, in list order.
std::vector<int> rowsOf(const std::vector<FocusNavigator::Pressable>& list) {
    std::vector<int> rows(list.size(), 0);
    size_t rowStart = 0;
    for (size_t i = 1; i < list.size(); ++i) {
        const bool sameRow = list[rowStart].centre.y - list[i].centre.y < FocusNavigator::kRowTolerance;
        if (!sameRow) rowStart = i;
        rows[i] = rows[i - 1] + (sameRow ? 0 : 1);
    }
    return rows;
}

// Draws four strips outside the box. The upper and lower ones cover the corners and the side ones
// only the box's height, so nothing overlaps and a translucent colour is not blended twice. A box
// 100 wide with width 4 gets strips 108 long.
void drawFrame(Renderer& renderer, const Rect& box, float width, const Color4B& colour) {
    const AffineTransform none = AffineTransform::identity();
    const float x = box.getMinX() - width;
    const float y = box.getMinY() - width;
    const float w = box.size.width + 2.f * width;
    renderer.fillRect(Rect(x, y, w, width), none, colour);
    renderer.fillRect(Rect(x, box.getMaxY(), w, width), none, colour);
    renderer.fillRect(Rect(x, box.getMinY(), width, box.size.height), none, colour);
    renderer.fillRect(Rect(box.getMaxX(), box.getMinY(), width, box.size.height), none, colour);
}

} // namespace

std::vector<FocusNavigator::Pressable> FocusNavigator::pressables(Scene* scene) const {
    if (!scene) return {};
    PressableFinder finder(dispatcher_);
    finder.walk(scene, nullptr);
    sortInReadingOrder(finder.found);
    return finder.found;
}

std::vector<FocusNavigator::Pressable> FocusNavigator::runningPressables() const {
    return pressables(Director::getInstance().getRunningScene());
}

// Also repairs the focus: when the remembered node is not in the list, the first entry becomes
// focused. The old pointer is only compared, never followed, as its node may be gone. An empty
// list gives -1 and leaves the memory alone.
int FocusNavigator::focusIndex(const std::vector<Pressable>& list) {
    if (list.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].node == focused_) return static_cast<int>(i);
    focused_ = list.front().node;
    return 0;
}

Node* FocusNavigator::focused() {
    const std::vector<Pressable> list = runningPressables();
    const int index = focusIndex(list);
    return index < 0 ? nullptr : list[static_cast<size_t>(index)].node;
}

// Needs a list that is not empty and a valid from. Sideways moves follow the list and wrap: from 0
// of 5, Left gives (0 + 5 - 1) % 5 = 4, the last.
int FocusNavigator::target(const std::vector<Pressable>& list, int from, Move move) {
    const int count = static_cast<int>(list.size());
    switch (move) {
    case Move::Next:
    case Move::Right: return (from + 1) % count;
    case Move::Previous:
    case Move::Left: return (from + count - 1) % count;
    case Move::Up:
    case Move::Down: break;
    }
    const std::vector<int> rows = rowsOf(list);
    const int rowCount = rows.back() + 1;
    // Adding rowCount - 1 steps back one row without going negative: Up from row 0 of 3 gives 2,
    // the bottom row.
    const int wanted = (rows[static_cast<size_t>(from)] + (move == Move::Down ? 1 : rowCount - 1)) % rowCount;
    const float x = list[static_cast<size_t>(from)].centre.x;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        if (rows[static_cast<size_t>(i)] != wanted) continue;
        const float distance = std::fabs(list[static_cast<size_t>(i)].centre.x - x);
        // The strict comparison keeps the earlier entry when two are equally far away.
        if (best < 0 || distance < std::fabs(list[static_cast<size_t>(best)].centre.x - x)) best = i;
    }
    return best;
}

void FocusNavigator::reveal(Node* node) {
    // Goes from the innermost view outwards and measures the box again for each, as scrolling an
    // inner view moves the node on screen.
    for (ScrollView* view = scrollViewAround(node); view; view = scrollViewAround(view)) view->revealRect(worldBox(*node));
}

// Entries scrolled out of view are not in the list, so a target outside the view may only mean
// that more has to be scrolled in. Instead of leaving at once, the view is asked to scroll on;
// true tells move to choose again.
bool FocusNavigator::scrollOnBeforeLeaving(const std::vector<Pressable>& list, int from, int to, Move move) {
    if (move == Move::Left || move == Move::Right) return false;
    const Node* node = list[static_cast<size_t>(from)].node;
    ScrollView* view = scrollViewAround(node);
    if (!view || scrollViewAround(list[static_cast<size_t>(to)].node) == view) return false;
    // A view's height from the focused box on: onwards it ends at the box's
    // top, back it starts at its bottom, so what follows comes into view.
    const Rect box = worldBox(*node);
    const float viewHeight = worldBox(*view).size.height;
    const bool onwards = move == Move::Down || move == Move::Next;
    // For a box from y 100 to 140 in a view 300 high, going on asks for -160 to 140 and going back
    // for 100 to 400. The focused box is part of both, so it stays in view.
    const float bottom = onwards ? box.getMaxY() - viewHeight : box.getMinY();
    return view->revealRect(Rect(box.getMinX(), bottom, box.size.width, viewHeight));
}

bool FocusNavigator::move(Move move) {
    std::vector<Pressable> list = runningPressables();
    int from = focusIndex(list);
    if (from < 0) return false;
    // The first call shows where the focus is without moving it, and returns false.
    if (!ringShown_) {
        ringShown_ = true;
        reveal(list[static_cast<size_t>(from)].node);
        return false;
    }
    int to = target(list, from, move);
    if (scrollOnBeforeLeaving(list, from, to, move)) {
        // Scrolling changes positions and what can be reached, so the old list and its indices no
        // longer apply.
        list = runningPressables();
        from = focusIndex(list);
        to = target(list, from, move);
    }
    focused_ = list[static_cast<size_t>(to)].node;
    reveal(list[static_cast<size_t>(to)].node);
    // True even when wrapping led back to the same node, as in a list of one.
    return true;
}

bool FocusNavigator::press() {
    const std::vector<Pressable> list = runningPressables();
    const int index = focusIndex(list);
    if (index < 0) return false;
    // As in move, a press while the ring is hidden only shows it, so nothing is pressed that the
    // player had not seen marked.
    if (!ringShown_) {
        ringShown_ = true;
        reveal(list[static_cast<size_t>(index)].node);
        return false;
    }
    queuePress(list[static_cast<size_t>(index)].pressPoint);
    return true;
}

// Presses the first match in reading order, whatever the order of names. Neither the focus nor the
// ring changes.
bool FocusNavigator::pressNamed(const std::vector<std::string>& names) {
    for (const Pressable& pressable : runningPressables()) {
        if (std::find(names.begin(), names.end(), pressable.node->getName()) == names.end()) continue;
        queuePress(pressable.pressPoint);
        return true;
    }
    return false;
}

// Answers for this moment: a node that is covered, disabled or scrolled out of view counts as not
// pressable.
bool FocusNavigator::isPressable(const std::string& name) {
    const std::vector<Pressable> list = runningPressables();
    return std::any_of(list.begin(), list.end(), [&](const Pressable& p) { return p.node->getName() == name; });
}

void FocusNavigator::queuePress(const Vec2& point) {
    Director& director = Director::getInstance();
    // Both phases share one id and one point, so they form a single tap without movement. They are
    // queued here, not delivered.
    director.queueTouch(TouchPhase::Began, kPressTouchId, point);
    director.queueTouch(TouchPhase::Ended, kPressTouchId, point);
}

void FocusNavigator::draw(Renderer& renderer) {
    if (!ringShown_) return;
    // focused() may pick a new node when the old one is gone, so the ring jumps to the first
    // pressable by itself.
    const Node* node = focused();
    if (!node) return;
    Rect box = worldBox(*node);
    box.origin -= Vec2(kRingGap, kRingGap);
    box.size = Size(box.size.width + 2.f * kRingGap, box.size.height + 2.f * kRingGap);
    // The shadow goes first and is 3 units wider, so it remains visible as an edge around the
    // coloured frame drawn over it.
    drawFrame(renderer, box, kRingWidth + 3.f, kRingShadow);
    drawFrame(renderer, box, kRingWidth, kRingColour);
}

// Forgets the node and hides the ring, so the next move or press starts by showing it on the first
// pressable.
void FocusNavigator::reset() {
    focused_ = nullptr;
    ringShown_ = false;
}

} // namespace engine
