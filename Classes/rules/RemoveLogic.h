#pragma once
#include <vector>

#include "board/RowCol.h"
#include "engine/scene/Node.h"

class b2World;
class Bubbles;
class ContactListener;
class VorodMapLayer;

// The board's rules after each physics step. A node without a picture so it
// can later schedule callbacks and run delayed pops; for now it holds the
// grid walks the rules are built on.
class RemoveLogic : public engine::Node {
public:
    static RemoveLogic* create(VorodMapLayer* board);
    bool Init(VorodMapLayer* board);
    const char* getClassName() const override { return "RemoveLogic"; }

    // Breadth-first from the bubble's cell over neighbours with the same
    // catalogue key; the bubble's own cell first, then in walk order. Only
    // the key counts: flags and kinds are not looked at. Empty for null.
    std::vector<RowCol> findSameBubble(Bubbles* bubble) const;
    // The same group when it holds 3 or more cells, else empty.
    std::vector<RowCol> findClearBubble(Bubbles* bubble) const;
    // Occupied cells without a path to row 0, in row then column order.
    // Bubbles waiting for or playing their removal carry no support.
    std::vector<RowCol> checkFallBubble() const;

    VorodMapLayer* getBoard() const { return board_; }
    b2World* getWorld() const { return world_; }
    ContactListener* getListener() const { return listener_; }
    int getComboCount() const { return comboCount_; }

private:
    VorodMapLayer* board_ = nullptr;
    b2World* world_ = nullptr;
    ContactListener* listener_ = nullptr;
    // Consecutive shots that cleared a group.
    int comboCount_ = 0;
};
