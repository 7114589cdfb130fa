/*
 * Maps the level's cues to sound names, all played through one helper on the shared SoundControl.
 * The cues hold no state, so they can come in any order, and a repeated cue plays its sound again.
 */
#include "play/LevelSounds.h"

#include "host/MobClickCpp.h"
#include "save/SoundControl.h"

namespace {

void play(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

} // namespace

void LevelSounds::musicBubbleRemove() { play("eliminate"); }
void LevelSounds::musicShotNotRemove() { play("noeliminate"); }
void LevelSounds::musicBubbleDownToBucket() { play("b_drop_green"); }
void LevelSounds::musicCollodeBucket() { play("canhit"); }
void LevelSounds::musicCollideMao() { play("b_hit_maoqiu1"); }
void LevelSounds::musicShotLaveBubble() { play("bonus"); }
void LevelSounds::musicGemBreak() { play("gembreak"); }
void LevelSounds::musicRockRemove() { play("rock"); }
void LevelSounds::musicLightBubbleSpark() { play("lightning"); }
void LevelSounds::musicBlackHoleBlast() { play("blackhole"); }

// Reports one use along with the sound, so the analytics count follows the number of cues, not the
// number of skills armed.
void LevelSounds::musicBombExplode() {
    play("bomb");
    umeng::MobClickCpp::event("prop_bomb", "prop_bomb", 1);
}

void LevelSounds::musicFlameBubble() {
    play("fire");
    umeng::MobClickCpp::event("prop_fire", "prop_fire", 1);
}

// The sound and the event go by different names here: "item_color" is played, "prop_rainbow" is
// counted.
void LevelSounds::musicCaiqiuBubble() {
    play("item_color");
    umeng::MobClickCpp::event("prop_rainbow", "prop_rainbow", 1);
}

void LevelSounds::musicBubbleHitWall() { play("wallhit"); }
void LevelSounds::musicSwitchBubble() { play("switch"); }
void LevelSounds::musicComplete() { play("complete"); }
void LevelSounds::musicFireEndBubbleSpark() { play("fire_end"); }
void LevelSounds::musicStarBegin() { play("starbegin"); }
