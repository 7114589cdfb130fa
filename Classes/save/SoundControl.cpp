/*
 * Plays music and effects by catalogue name and limits how often effects start. A request passes
 * its switch, is looked up in the catalogue for a path, and then either starts at once, is dropped
 * as too soon, or joins a queue. The queue empties only through upPlayEffect, which has to be
 * called regularly. The time limits rest on now and elapsed, which share one 31-bit millisecond
 * count. The switches are copied from UserData at construction and written back by the setters
 * that persist.
 */
#include "save/SoundControl.h"

#include <cmath>

#include "content/JsonFields.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "save/UserData.h"

using engine::AudioEngine;
using engine::Log;
using Value = rapidjson::Value;

namespace {
// Gives out the pointer itself by reference, so that creating and destroying work on the same
// slot.
SoundControl*& instanceSlot() {
    static SoundControl* instance = nullptr;
    return instance;
}
constexpr unsigned kTimeMask = 0x7FFFFFFFu;
} // namespace

SoundControl* SoundControl::sharedSoundControl() {
    SoundControl*& instance = instanceSlot();
    if (!instance) {
        instance = new SoundControl();
        instance->InitSoundParam();
    }
    return instance;
}

void SoundControl::destroyInstance() {
    delete instanceSlot();
    // Without this the next sharedSoundControl would return the deleted object instead of making a
    // new one.
    instanceSlot() = nullptr;
}

SoundControl::SoundControl()
    : isMusicOn(UserData::sharedUserData()->GetIsMusicOn()),
      isSoundOn(UserData::sharedUserData()->GetIsSoundOn()),
      lastQueuedPlay(now()) {}

int SoundControl::now() {
    // The nudge keeps a time such as 10.069 s, stored as 10.068999..., on its
    // own millisecond.
    const double ms = std::floor(engine::Director::getInstance().getClock().now() * 1000.0 + 1e-6);
    // Beyond about 290 million years the cast would overflow; a clock never says that.
    const double bounded = std::fmod(ms, 9.0e15);
    // Keeping 31 bits makes the result never negative and lets it start again at 0 after
    // 2147483647, about every 24.8 days: 2147483653 ms becomes 5.
    return static_cast<int>(static_cast<unsigned long long>(static_cast<long long>(bounded)) & kTimeMask);
}

int SoundControl::elapsed(int earlier, int later) {
    // Unsigned subtraction and the mask count across the wrap: from 2147483640 to 5 is 13 ms. A
    // later time that lies slightly before the earlier one gives a huge gap, so a clock set back
    // does not block sounds.
    return static_cast<int>((static_cast<unsigned>(later) - static_cast<unsigned>(earlier)) & kTimeMask);
}

void SoundControl::InitSoundParam() {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(catalogueFile);
    rapidjson::Document doc;
    if (text.empty() || !JsonFields::parse(text, doc, catalogueFile)) return;
    if (!doc.IsObject()) {
        Log::warning(std::string(catalogueFile) + ": the root is not an object; sound catalogue unchanged");
        return;
    }
    // Past this point the old catalogue is gone; an object without a usable "soundUrl" array
    // leaves it empty.
    catalogue.clear();
    if (const Value* list = JsonFields::array(doc, "soundUrl", catalogueFile)) {
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            const std::string at = std::string(catalogueFile) + ": soundUrl[" + std::to_string(i) + "]";
            const Value& element = (*list)[i];
            if (!element.IsObject()) {
                Log::warning(at + " is not an object; skipped");
                // A skipped element takes no place, so the fallback catalogue[1] in
                // useNameFindPath is the second entry kept, not always the second in the file.
                continue;
            }
            SOUNDPARAM entry;
            entry.open = JsonFields::flag(element, "open");
            entry.name = JsonFields::text(element, "name", at);
            entry.path = JsonFields::text(element, "path", at);
            const auto timepiece = element.FindMember("timepiece");
            if (timepiece != element.MemberEnd() && timepiece->value.IsNumber()) {
                // The file gives seconds: 0.25 becomes 250. A missing or non-numeric value leaves
                // 0.
                entry.timepiece = JsonFields::clampToInt(timepiece->value.GetDouble() * 1000.0);
            }
            entry.lastRequestTime = 1;
            if (entry.name != musicEntryName && !entry.path.empty()) {
                AudioEngine::getInstance().preloadEffect(entry.path);
            }
            catalogue.push_back(entry);
        }
    }
    musicName = musicEntryName;
}

SOUNDPARAM SoundControl::useNameFindPath(const std::string& name, int time) {
    for (SOUNDPARAM& entry : catalogue) {
        // Closed entries are passed over, so a later open entry of the same name can still match.
        // A closed entry alone counts as unknown and leads to the fallback below.
        if (entry.open && entry.name == name) {
            if (time != 0) entry.lastRequestTime = time;
            return entry;
        }
    }
    if (catalogue.size() < 2) {
        Log::warningOnce("sound \"" + name + "\" is not in the catalogue; nothing plays");
        return SOUNDPARAM();
    }
    Log::warningOnce("sound \"" + name + "\" is not in the catalogue; the second entry plays instead");
    // The fallback is returned whether or not it is open, and is not stamped with the time.
    return catalogue[1];
}

void SoundControl::playEffect(const std::string& name) {
    if (!isMusicOn) return;
    const SOUNDPARAM entry = useNameFindPath(name, 0);
    const int time = now();
    // The second lookup is made only to stamp the entry; the copy above keeps its earlier time.
    // The limit below does not use that stamp but effectLastPlay.
    useNameFindPath(name, time);
    if (entry.path.empty()) return;
    if (entry.path == queuedEffectPath) {
        pendingEffects.push_back(entry.path);
        return;
    }
    const auto last = effectLastPlay.find(entry.path);
    // The limit goes by file, so two names with one path share it. After a start at 1000, a
    // request at 1068 is dropped and one at 1069 plays. Dropped requests leave the recorded time
    // alone, so steady requests cannot silence the effect.
    if (last != effectLastPlay.end() && elapsed(last->second, time) <= minimumGapMs) return;
    AudioEngine::getInstance().playEffect(entry.path, false);
    effectLastPlay[entry.path] = time;
}

void SoundControl::upPlayEffect() {
    const int time = now();
    if (elapsed(lastQueuedPlay, time) <= minimumGapMs) return;
    // The time moves on even when the queue is empty, and one call starts at most one sound. With
    // calls every 16 ms and the last turn at 1000, three queued sounds start at 1080, 1160 and
    // 1240.
    lastQueuedPlay = time;
    if (pendingEffects.empty()) return;
    AudioEngine::getInstance().playEffect(pendingEffects.front(), false);
    pendingEffects.pop_front();
}

void SoundControl::playBackgroundMusic(const std::string& name, bool loop) {
    if (!isSoundOn) return;
    const SOUNDPARAM entry = useNameFindPath(name, 0);
    if (entry.path.empty()) return;
    // Noted even when a track is already running, so that switching the music off and on starts
    // the name asked for last.
    musicName = name;
    if (musicPlaying) return;
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic(entry.path, loop);
    audio.setBackgroundMusicVolume(audio.getBackgroundMusicVolume());
    // Tracks what this class started, not what the engine reports. Pausing leaves it set, so a
    // paused track also keeps a new one from starting.
    musicPlaying = true;
}

bool SoundControl::SetIsMusicOn(bool on) {
    const bool previous = isMusicOn;
    isMusicOn = on;
    UserData::sharedUserData()->SetIsMusicOn(on);
    if (!on) AudioEngine::getInstance().stopAllEffects();
    return previous;
}

bool SoundControl::SetIsSoundOn(bool on) {
    UserData::sharedUserData()->SetIsSoundOn(on);
    return SetIsSoundOnForNow(on);
}

bool SoundControl::SetIsSoundOnForNow(bool on) {
    const bool previous = isSoundOn;
    // Must be set before playBackgroundMusic below, which returns at once while the switch is off.
    isSoundOn = on;
    if (!on && musicPlaying) {
        AudioEngine::getInstance().stopBackgroundMusic(false);
        musicPlaying = false;
    } else if (on && !musicPlaying) {
        // Restarts with looping on, whatever loop value the earlier call had.
        playBackgroundMusic(musicName, true);
    }
    return previous;
}

void SoundControl::pauseBackgroundMusic() { AudioEngine::getInstance().pauseBackgroundMusic(); }

void SoundControl::resumeBackgroundMusic() {
    // Pausing needs no check, but resuming does: otherwise it could bring back music the player
    // has switched off.
    if (isSoundOn) AudioEngine::getInstance().resumeBackgroundMusic();
}

void SoundControl::rewindBackgroundMusic() {
    if (isSoundOn) AudioEngine::getInstance().rewindBackgroundMusic();
}

bool SoundControl::isBackgroundMusicPlaying() const {
    return isSoundOn && AudioEngine::getInstance().isBackgroundMusicPlaying();
}

void SoundControl::resumeEffect(unsigned id) {
    if (isMusicOn) AudioEngine::getInstance().resumeEffect(id);
}

void SoundControl::resumeAllEffects() {
    if (isMusicOn) AudioEngine::getInstance().resumeAllEffects();
}
