#pragma once
#include "engine/base/Vec2.h"

namespace engine {
class LabelAtlas;
class Node;
} // namespace engine

// The points a pop or a jar earned, shown where they were earned: a number
// that pops, rises, fades and removes itself. Its look comes from the score
// styles of the UI configuration, small points and big (jar, fur-ball)
// points each from their own list.
class ScoreLabelMaker {
public:
    // Over the board, under the shots counter (10) and the HUD's UI layer
    // (11): a pop under the top panel rises behind it, not over its stars.
    static constexpr int kZOrder = 9;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kPopFactor = 1.5f;
    // Back to the style's own scale after the pop.
    static constexpr float kSettleFactor = 0.6666667f;
    // Shares of the style's display time: rising, then fading.
    static constexpr float kRiseShare = 0.7f;
    static constexpr float kFadeShare = 0.3f;

    // No line a label must stay under.
    static constexpr float kNoCeiling = 1e30f;

    // Where a label may go. A label that starts below `ceiling` (the
    // launcher row) stays wholly under it, popped as well, while it rises
    // and fades: it starts lower and rises less when it must. A label wider
    // than `maxWidth` (0: any width) is drawn smaller, so that labels side
    // by side do not read as one number.
    struct Limits {
        float ceiling = kNoCeiling;
        float maxWidth = 0.f;
    };

    // The style is the first of its list whose "socre" is at least the
    // points, else the last. Adds the label to parent at kZOrder, at position
    // moved right by offsetX (the board column's place on a wide screen).
    // Null when the list is empty or there is no parent.
    static engine::LabelAtlas* make(engine::Node* parent, int points, const engine::Vec2& position, bool big,
                                    float offsetX, const Limits& limits);
    // Without limits.
    static engine::LabelAtlas* make(engine::Node* parent, int points, const engine::Vec2& position, bool big,
                                    float offsetX);
};
