#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class Node;
class Renderer;
class Scene;
class TouchDispatcher;

// Keyboard and pad focus over what a finger could press on the running
// scene. The navigator keeps one pressable focused, draws a ring around it
// over the frame, and presses it with a touch that begins and ends at its
// press point (queued on the director under kPressTouchId), so every rule of
// the touch path applies unchanged.
//
// A pressable is a widget someone listens to (Widget::hasPressListener) that
// can take touches in a UI layer, or a shown, enabled item of an enabled
// menu; and a finger could reach it now: at its press point its UI layer or
// menu would pick it, no delegate asked before that one claims and swallows
// the touch (TouchDispatcher::wouldOffer), and the point lies in the visible
// area and in the view of every scroll view around it. The press point is
// the centre, except on a slider: a tenth of the track from the end it is
// farther from, so that a press sends it across.
//
// Reading order: rows from the top (centres less than kRowTolerance apart in
// height share a row), left to right in a row. Next and Right step forward
// through that order, Previous and Left back; Up and Down go to the row
// above or below, to its member nearest in x; every move wraps around.
// Focusing a pressable inside a scroll view scrolls it into view; a move up
// or down (or to the next or previous) that would leave a scroll view which
// can still scroll that way first scrolls it until the focused one stands at
// the view's edge the move leaves from, and then moves among what came into
// view, so a list is walked to its end before focus leaves it.
//
// The ring shows only while keys are used: hideRing (the pointer was used)
// takes it away, and the first move or press after that only shows it. The
// focused node is remembered by address alone and used only while it is
// among the pressables, so a node that goes away is never touched; focus
// that is no longer pressable falls back to the first pressable.
class FocusNavigator {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    // The touch id of focus presses: no finger, mouse or scripted tap uses it.
    static constexpr int kPressTouchId = 8;
    static constexpr float kRowTolerance = 24.f;
    // The ring's line, in design units, around the focused node's box.
    static constexpr float kRingWidth = 5.f;
    static constexpr float kRingGap = 4.f;

    struct Pressable {
        Node* node;
        Vec2 centre;
        Vec2 pressPoint;
    };

    explicit FocusNavigator(TouchDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The pressables of a scene, in reading order; none without a scene.
    std::vector<Pressable> pressables(Scene* scene) const;

    // The focused pressable of the running scene (the first pressable when
    // focus was lost, which it then becomes); null when nothing is pressable.
    Node* focused();
    bool isRingShown() const { return ringShown_; }
    void hideRing() { ringShown_ = false; }

    // False when the ring was hidden (it shows now, focus stays) or nothing
    // is pressable.
    bool move(Move move);
    // Presses the focused pressable. False when the ring was hidden (it shows
    // now, nothing is pressed) or nothing is pressable.
    bool press();
    // Presses the first pressable with one of these names, ring or not, and
    // leaves focus where it is; false when none is pressable.
    bool pressNamed(const std::vector<std::string>& names);
    bool isPressable(const std::string& name);

    // The ring around the focused node, when shown; drawn after the scene.
    void draw(Renderer& renderer);
    // Forgets focus and hides the ring.
    void reset();

private:
    std::vector<Pressable> runningPressables() const;
    // Index of the focused node in the list, after falling back to the
    // first; -1 for an empty list.
    int focusIndex(const std::vector<Pressable>& list);
    static int target(const std::vector<Pressable>& list, int from, Move move);
    // Scrolls every scroll view around the node to show it.
    static void reveal(Node* node);
    // Scrolls the scroll view around the focused node one step that way when
    // the move would leave it; true when it scrolled.
    static bool scrollOnBeforeLeaving(const std::vector<Pressable>& list, int from, int to, Move move);
    static void queuePress(const Vec2& point);

    TouchDispatcher& dispatcher_;
    const Node* focused_ = nullptr;
    bool ringShown_ = false;
};

} // namespace engine
