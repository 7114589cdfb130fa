/*
 * Passes both sound switches straight through to the shared settings store and caches nothing
 * here, so each getter looks its key up again and each setter stores before it flushes.
 */
#include "content/SoundSwitches.h"

#include "engine/storage/SettingsStore.h"

using engine::SettingsStore;

bool SoundSwitches::getEffectsOn() { return SettingsStore::getInstance().getBoolForKey(effectsKey, true); }

bool SoundSwitches::getMusicOn() { return SettingsStore::getInstance().getBoolForKey(musicKey, true); }

void SoundSwitches::setEffectsOn(bool on) {
    SettingsStore& store = SettingsStore::getInstance();
    store.setBoolForKey(effectsKey, on);
    store.flush();
}

void SoundSwitches::setMusicOn(bool on) {
    SettingsStore& store = SettingsStore::getInstance();
    store.setBoolForKey(musicKey, on);
    store.flush();
}
