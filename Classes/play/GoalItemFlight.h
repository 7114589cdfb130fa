#pragma once
#include <functional>
#include <string>

#include "content/UiConfigRecords.h"
#include "engine/actions/BezierConfig.h"
#include "engine/base/Vec2.h"

namespace engine {
class Armature;
class Node;
} // namespace engine

// One goal item flying from where it left the board to the goal icon: an
// armature of the goal's animation that plays the goal's "fly" movement on
// a Bézier curve that dips below the start first, swelling to three times
// its base scale and shrinking back. On arrival it plays "collect" and
// leaves at that movement's "end" frame event, or when the movement ends
// (a missing movement ends at once), so no item is ever left behind.
class GoalItemFlight {
public:
    static constexpr int kZOrder = 33;
    static constexpr const char* kEndEvent = "end";

    struct Path {
        engine::BezierConfig curve;
        float duration = 0.f;
    };

    // Items flying right take the long way up; items flying left climb
    // faster from the low point of their dip.
    static Path path(const engine::Vec2& start, const engine::Vec2& target, float visibleHeight);

    // Adds the flying armature to parent at kZOrder; arrived runs at the end
    // of the flight, before the "collect" movement starts.
    static engine::Armature* launch(engine::Node* parent, const std::string& armatureName, const GOALMAP& goal,
                                    const engine::Vec2& start, const engine::Vec2& target,
                                    std::function<void()> arrived);
};
