#pragma once
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class LabelAtlas;
class Node;
} // namespace engine

// The big payouts of a level (a bubble caught by a jar, a fur ball hit)
// shown where they were earned, under the launcher row. During a cascade a
// jar pays again and again: a payout near one whose label is still shown
// joins it, and one label shows their sum, started afresh, instead of a
// pile of labels over the jar and the launcher.
class JarPayouts {
public:
    // Payouts this close to where a shown one started join it.
    static constexpr float kJoinDistance = 40.f;
    // Jars stand 144 units apart: a payout's label is never wider than this,
    // so the labels of two jars never touch.
    static constexpr float kMaxWidth = 120.f;

    JarPayouts() = default;
    JarPayouts(const JarPayouts&) = delete;
    JarPayouts& operator=(const JarPayouts&) = delete;
    ~JarPayouts();

    // Shows `points` earned at `position` (board space) on `parent`, as
    // ScoreLabelMaker does with the big styles. Returns the label that
    // shows them (with the sum when they joined another), or null.
    engine::LabelAtlas* show(engine::Node* parent, int points, const engine::Vec2& position, float offsetX,
                             float ceiling);
    // Payouts still shown, each with its label.
    size_t shownCount();

private:
    struct Shown {
        engine::Vec2 at;
        int total = 0;
        engine::LabelAtlas* label = nullptr; // retained
    };
    // Forgets the labels that are gone.
    void forgetFinished();

    std::vector<Shown> shown_;
};
