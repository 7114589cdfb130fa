#pragma once
#include <array>

#include "engine/actions/BezierConfig.h"
#include "engine/base/Vec2.h"

namespace engine {
class Armature;
class Node;
class Widget;
} // namespace engine

// The three stars of the HUD and the progress bar under them. Each star is
// an armature waiting hidden on its host widget; the first time the score
// reaches a star's threshold it appears far below its slot, swells, flies up
// to the slot on a curve and lights up there. A star that has started is
// never started again, whatever the score does afterwards.
class StarProgress {
public:
    static constexpr int kStars = 3;
    static constexpr const char* kArmatureFile = "tx_effect/tx_GoalStar/tx_GoalStar.ExportJson";
    static constexpr const char* kArmatureName = "tx_GoalStar";
    static constexpr const char* kAppearMovement = "tx_goalStar_add";
    static constexpr const char* kFlyMovement = "tx_goalStar_fly";
    static constexpr const char* kLandMovement = "tx_goalStar_get";
    // Sent by the appear movement when the star should start spinning.
    static constexpr const char* kFlyEvent = "to_fly";
    // Before it flies, the star swells in place for this long.
    static constexpr float kSwellSeconds = 1.f;
    static constexpr float kSwellFactor = 1.1f;

    struct Path {
        engine::BezierConfig curve;
        float duration = 0.f;
    };

    // Percent of the bar, 0..100, truncated: a third of the bar per star,
    // filled in proportion between two thresholds; a negative score is 0.
    static int barPercent(int score, int threshold1, int threshold2, int threshold3);
    // The flight from a star's start (relative to its slot) to the slot.
    // Stars that start left of their slot swing out to the right first; the
    // flight lasts about a screen height a second.
    static Path flightPath(const engine::Vec2& start, float visibleHeight);

    // Loads the star animation and puts one hidden star on each host that
    // exists, at its start position. The bar may be null.
    void build(const std::array<engine::Widget*, kStars>& hosts, engine::Widget* bar);
    void setThresholds(int threshold1, int threshold2, int threshold3);

    // setStarShow: star 3 first, then star 2 or else star 1, so at most two
    // stars start in one call and star 1 follows star 2 a call later; then
    // the bar.
    void show(int score);
    // Where star n (1..3) waits, relative to the point it flies to on its
    // host: as far left as the host stands from its parent's origin, and half
    // a screen below.
    engine::Vec2 starPosition(int n) const;
    // Starts star n's flight from where the armature stands.
    void createStarArm(engine::Armature* star, int n);

    bool isShown(int n) const;
    int getStarsInFlight() const { return inFlight_; }
    // Null before build or for a host the layout lacks.
    engine::Armature* getStar(int n) const;

private:
    void start(int n);
    void land(engine::Armature* star);

    std::array<engine::Widget*, kStars> hosts_{};
    std::array<engine::Armature*, kStars> stars_{};
    std::array<bool, kStars> shown_{};
    engine::Widget* bar_ = nullptr;
    int thresholds_[kStars] = {0, 0, 0};
    int inFlight_ = 0;
};
