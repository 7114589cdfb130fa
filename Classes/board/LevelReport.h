#pragma once
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

class Bubbles;

// What the board and the rules tell the level that hosts them, and the few
// things they ask of it: shots, score, combo, goal items, the end of the
// level and the sound cues. The level layer implements it; a board on its
// own has none, and its parts then skip every report.
class LevelReport {
public:
    virtual ~LevelReport() = default;
    // One of the sound cues below, as the bubble kinds name them.
    using Cue = void (LevelReport::*)();

    // --- shots
    // Counts n shots as used; 0 only refreshes.
    virtual void reduceBubble(int n) = 0;
    virtual int getLaveBubbleNum() const = 0;
    // The goal's items are all decided: the board takes no further shot.
    virtual bool isGameWin() const = 0;

    // --- board layout
    // Called once when the opening scroll has ended.
    virtual void useMaoQiuTool() = 0;
    // Size of the top panel the board keeps its bubbles and aim guide below.
    virtual engine::Size getUpPannelSize() const = 0;

    // --- score and goal
    virtual void addScore(int points, const engine::Vec2& position, Bubbles* bubble) = 0;
    // Jar and fur-ball points: no multiplier.
    virtual void addBigScore(int points, const engine::Vec2& position) = 0;
    // The combo count of the shot just fixed.
    virtual void gameComb(int count) = 0;
    // A bubble's removal is decided.
    virtual void sureRemoveBubble(Bubbles* bubble) = 0;
    // A removal animation reached its moment.
    virtual void showRemoveBubble(Bubbles* bubble) = 0;
    // A shot is fixed onto an uncovered tile.
    virtual void popStarNumber() = 0;
    // All motion after the last shot or the bonus throw has settled.
    virtual void gameOver() = 0;

    // --- sound cues
    virtual void musicBubbleRemove() = 0;
    virtual void musicShotNotRemove() = 0;
    virtual void musicBubbleDownToBucket() = 0;
    virtual void musicCollodeBucket() = 0;
    virtual void musicCollideMao() = 0;
    virtual void musicShotLaveBubble() = 0;
    virtual void musicGemBreak() = 0;
    virtual void musicRockRemove() = 0;
    virtual void musicLightBubbleSpark() = 0;
    virtual void musicBlackHoleBlast() = 0;
    virtual void musicBombExplode() = 0;
    virtual void musicFlameBubble() = 0;
    virtual void musicCaiqiuBubble() = 0;
    virtual void musicBubbleHitWall() = 0;
    virtual void musicSwitchBubble() = 0;
    virtual void musicComplete() = 0;
    virtual void musicFireEndBubbleSpark() = 0;
    virtual void musicStarBegin() = 0;
    virtual void musicBubbleDropInBlackHole() = 0;
    virtual void musicMaoRemove() = 0;
    virtual void musicMaoGenerate() = 0;
    virtual void musicFeiteng() = 0;
    virtual void musciStopfeiteng() = 0;
};
