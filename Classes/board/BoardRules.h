#pragma once
#include "engine/scene/Node.h"

class Bubbles;

// What the board asks of the rules that judge its contacts. The rules are a
// node of the board (they schedule their own delayed steps); the board runs
// their frame step after its own and asks for the support check after a
// removal. The rules room implements it; the level hands the board a maker.
class BoardRules : public engine::Node {
public:
    // The frame step: the contacts of the physics step become attached
    // shots, pops, drops and jar catches.
    void update(float dt) override = 0;
    // Drops what lost its path to row 0.
    virtual void runFallCheck() = 0;
    // A popping ordinary bubble takes the rocks beside it and its
    // neighbours' cloud covers along.
    virtual void checkRoundBall(Bubbles* bubble) = 0;
    // A lightning bubble's row goes.
    virtual bool checkLightningBall(Bubbles* bubble) = 0;
    // Consecutive shots that cleared a group.
    virtual int getComboCount() const = 0;
};
