#pragma once
#include <vector>

#include "engine/scene/Node.h"

class Bubbles;
class b2Body;
class b2World;
class MoveLayer;
class VorodMapLayer;

// The scroller's hands: moves the anchor body up or down a step each frame
// while asked to, finds the lowest bubble, and takes bodies from bubbles far
// above it and gives them back when they come near again.
class MoveLayerUtility : public engine::Node {
public:
    // Bubbles more than this many rows above the lowest row keep no body.
    static constexpr int kRowsWithBodies = 12;
    // getLowestY's answer for a board without any bubble picture.
    static constexpr float kNoBubbleY = 9999.f;

    static MoveLayerUtility* create(VorodMapLayer* board, MoveLayer* scroller);
    bool init(VorodMapLayer* board, MoveLayer* scroller);
    const char* getClassName() const override { return "MoveLayerUtility"; }

    void moveUp();
    void moveDown();
    // The opening scroll: upwards at the opening speed, bubbles without bodies.
    void initMoveUp();
    void stopMove();
    void up_update(float dt);
    void down_update(float dt);
    float getLowestY();
    // Bodies only within kRowsWithBodies rows of the lowest row. Only the
    // rows that cross that line since the last call are touched, and every
    // bubble after the board gained one or showBody / concealBody ran.
    void showVisibleBubble();
    // Every board bubble gets its body and picture back at its cell.
    void showBody();
    // Every board bubble loses its body; pictures stay.
    void concealBody();

    int getLowestRow() const { return lowestRow_; }
    bool getIsUp() const { return up_; }
    bool getIsDown() const { return down_; }

private:
    // Moves the anchor by dy metres and the bubble container to the current offset.
    void stepAnchor(float dy);
    // A bubble's sleep flag and body for the first row with bodies.
    static void keepBodyFor(Bubbles* bubble, int firstRowWithBodies);
    // The board's bubbles in rows first..last (grid rows), in board-list order.
    std::vector<Bubbles*> bubblesInRows(int first, int last) const;

    b2World* world_ = nullptr;
    b2Body* anchorBody_ = nullptr;
    b2Body* secondAnchorBody_ = nullptr;
    int lowestRow_ = 0;
    bool up_ = false;
    bool down_ = false;
    VorodMapLayer* board_ = nullptr;
    MoveLayer* scroller_ = nullptr;
    // What the bubbles were last brought in line with.
    bool bodiesInLine_ = false;
    int lineFirstRow_ = 0;
    unsigned long linePlacements_ = 0;
};
