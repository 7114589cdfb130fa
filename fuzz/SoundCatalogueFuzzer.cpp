// The sound catalogue "voice/voice.json", then the player asked for sounds
// by name as the game asks.
#include "FuzzResources.h"
#include "save/SoundControl.h"
#include "save/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources::get().write(SoundControl::catalogueFile, data, size);
    SoundControl* sound = SoundControl::sharedSoundControl();
    sound->playBackgroundMusic(SoundControl::musicEntryName, true);
    for (const char* name : {"shoot", "buy", "5combo", "bubblebomb", ""}) sound->playEffect(name);
    sound->upPlayEffect();
    SoundControl::destroyInstance();
    UserData::destroyInstance();
    FuzzResources::endRun();
    return 0;
}
