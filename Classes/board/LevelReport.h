#pragma once
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

class Bubbles;
class LevelEndReport;
class SoundCues;

// What the board and the rules tell the level that hosts them, and the few
// things they ask of it: shots, layout, score and combo here; goal items and
// the board at rest to the level's end; sound cues to the level's sounds.
// The level layer implements it; a board on its own has none, and its parts
// then skip every report.
class LevelReport {
public:
    virtual ~LevelReport() = default;

    // --- shots
    // Counts n shots as used; 0 only refreshes.
    virtual void reduceBubble(int n) = 0;
    virtual int getLaveBubbleNum() const = 0;

    // --- board layout
    // Called once when the opening scroll has ended.
    virtual void useMaoQiuTool() = 0;
    // Size of the top panel the board keeps its bubbles and aim guide below.
    virtual engine::Size getUpPannelSize() const = 0;

    // --- score
    virtual void addScore(int points, const engine::Vec2& position, Bubbles* bubble) = 0;
    // Jar and fur-ball points: no multiplier.
    virtual void addBigScore(int points, const engine::Vec2& position) = 0;
    // The combo count of the shot just fixed.
    virtual void gameComb(int count) = 0;

    // --- the level's other parts
    virtual LevelEndReport& getEnd() = 0;
    virtual SoundCues& getSounds() = 0;
};
