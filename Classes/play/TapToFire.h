#pragma once
#include "engine/base/Vec2.h"

class DizurevevLayer;

namespace engine {
class Touch;
}

// "Tap to aim, tap again to fire", for players who cannot drag: between the
// level scene's touches and the level layer while the player has chosen it
// (PlayerSettings::tapToFire); otherwise touches pass through unchanged.
//
// A tap (or a drag) aims: the level sees a finger that went down there and
// stays down, so the aim guide stays. A tap within kFireRadius of that point
// lifts the finger there, which fires as a release would; a tap elsewhere
// moves the held finger there. A tap on the launcher lifts the finger on it,
// which swaps the bubbles as a tap there always does. Every rule of aiming,
// firing and swapping stays the board's.
class TapToFire {
public:
    static constexpr float kFireRadius = 60.f;

    bool began(DizurevevLayer& layer, engine::Touch* touch);
    void moved(DizurevevLayer& layer, engine::Touch* touch);
    void ended(DizurevevLayer& layer, engine::Touch* touch);
    void cancelled(DizurevevLayer& layer, engine::Touch* touch);

    // A finger is held at the aim.
    bool isHolding() const { return holding_; }
    const engine::Vec2& getAim() const { return aim_; }

private:
    void lift(DizurevevLayer& layer, const engine::Vec2& at);

    bool holding_ = false;
    int holdingId_ = 0;
    engine::Vec2 aim_;
};
