#pragma once

// The sound cues the board, its rules and the launcher ask the level to
// play, one operation per moment of play. The level's sound cues implement
// it; the bubble kinds name theirs (BubbleKindTable).
class SoundCues {
public:
    virtual ~SoundCues() = default;
    // One of the cues below, as the bubble kinds name them.
    using Cue = void (SoundCues::*)();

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
