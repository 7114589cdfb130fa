#pragma once
#include "board/SoundCues.h"

// The sound cues of a level: each plays its catalogue sound; the bomb, the
// fireball and the colour ball also count their use for the analytics
// ("prop_bomb", "prop_fire", "prop_rainbow"). The cues without a sound of
// their own play nothing.
class LevelSounds : public SoundCues {
public:
    void musicBubbleRemove() override;
    void musicShotNotRemove() override;
    void musicBubbleDownToBucket() override;
    void musicCollodeBucket() override;
    void musicCollideMao() override;
    void musicShotLaveBubble() override;
    void musicGemBreak() override;
    void musicRockRemove() override;
    void musicLightBubbleSpark() override;
    void musicBlackHoleBlast() override;
    void musicBombExplode() override;
    void musicFlameBubble() override;
    void musicCaiqiuBubble() override;
    void musicBubbleHitWall() override;
    void musicSwitchBubble() override;
    void musicComplete() override;
    void musicFireEndBubbleSpark() override;
    void musicStarBegin() override;
    void musicBubbleDropInBlackHole() override {}
    void musicMaoRemove() override {}
    void musicMaoGenerate() override {}
    void musicFeiteng() override {}
    void musciStopfeiteng() override {}
};
