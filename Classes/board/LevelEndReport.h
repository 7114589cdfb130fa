#pragma once

class Bubbles;

// What the board and its rules tell the end of the level: goal items as
// their removal is decided and as it shows, a shot fixed onto an uncovered
// tile, and the board at rest; and what they ask of it: whether the goal's
// items are all decided. The level's end implements it (LevelEnd).
class LevelEndReport {
public:
    virtual ~LevelEndReport() = default;

    // The goal's items are all decided: the board takes no further shot.
    virtual bool isGameWin() const = 0;
    // A bubble's removal is decided.
    virtual void sureRemoveBubble(Bubbles* bubble) = 0;
    // A removal animation reached its moment.
    virtual void showRemoveBubble(Bubbles* bubble) = 0;
    // A shot is fixed onto an uncovered tile.
    virtual void popStarNumber() = 0;
    // All motion after the last shot or the bonus throw has settled.
    virtual void gameOver() = 0;
};
