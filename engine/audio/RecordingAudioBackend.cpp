/*
 * Plays no sound: each command appends a text line to a bounded log and then updates in-memory
 * state that stands for what a mixer would be doing. Music is one path with one state, while an
 * effect is live as long as it has a map entry, so stopping it just erases the entry. Playing
 * marks a path as loaded, as preloading does. Nothing here ends a sound by time: effects leave by
 * a stop, an unload, a release or the cap on live effects.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <iterator>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

void RecordingAudioBackend::record(std::string line) {
    if (calls_.size() >= maxRecordedCalls) calls_.pop_front();
    calls_.push_back(std::move(line));
}

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic " + path);
    loadedMusic_.insert(path);
    return true;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record(formatString("playMusic %s loop=%d", path.c_str(), loop ? 1 : 0));
    loadedMusic_.insert(path);
    musicPath_ = path;
    musicLoop_ = loop;
    musicState_ = SoundState::Playing;
    return true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    record(formatString("stopMusic release=%d", releaseData ? 1 : 0));
    musicState_ = SoundState::Stopped;
    // A plain stop keeps the path and its loaded entry; only a releasing stop forgets the track.
    if (releaseData && !musicPath_.empty()) {
        loadedMusic_.erase(musicPath_);
        musicPath_.clear();
    }
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic");
    if (musicState_ == SoundState::Playing) musicState_ = SoundState::Paused;
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic");
    if (musicState_ == SoundState::Paused) musicState_ = SoundState::Playing;
}

void RecordingAudioBackend::rewindMusic() {
    record("rewindMusic");
    // Rewinding also wakes a paused track, but a stopped one stays stopped.
    if (musicState_ != SoundState::Stopped) musicState_ = SoundState::Playing;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record(formatString("setMusicVolume %.3f", volume));
    musicVolume_ = volume;
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect " + path);
    loadedEffects_.insert(path);
    return true;
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect " + path);
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Live effects of this path go too, so their ids then report Stopped. The loop goes on
        // from the iterator erase returns, because the erased one is no longer valid.
        it = it->second.path == path ? effects_.erase(it) : std::next(it);
    }
    loadedEffects_.erase(path);
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, const EffectParams& params) {
    record(formatString("playEffect %s loop=%d pitch=%.3f pan=%.3f gain=%.3f", path.c_str(),
                        params.loop ? 1 : 0, params.pitch, params.pan, params.gain));
    loadedEffects_.insert(path);
    const unsigned id = nextEffectId_++;
    effects_[id] = Effect{path, params, SoundState::Playing};
    // The new effect already counts here. With 64 loops live, a one-shot started now is the only
    // candidate for retirement, so the id returned below already reports Stopped.
    if (effects_.size() > maxLiveEffects) retireOldestOneShot();
    return id;
}

void RecordingAudioBackend::retireOldestOneShot() {
    // Ids rise with each start, so the first one-shot met in the ordered map is the oldest.
    for (auto it = effects_.begin(); it != effects_.end(); ++it) {
        if (!it->second.params.loop) {
            effects_.erase(it);
            return;
        }
    }
    // Only looping effects are live: those are the game's to stop.
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
    record(formatString("pauseEffect %u", id));
    auto it = effects_.find(id);
    if (it != effects_.end() && it->second.state == SoundState::Playing) it->second.state = SoundState::Paused;
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
    record(formatString("resumeEffect %u", id));
    auto it = effects_.find(id);
    if (it != effects_.end() && it->second.state == SoundState::Paused) it->second.state = SoundState::Playing;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(formatString("stopEffect %u", id));
    effects_.erase(id);
}

void RecordingAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, effect] : effects_) {
        if (effect.state == SoundState::Playing) effect.state = SoundState::Paused;
    }
}

void RecordingAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, effect] : effects_) {
        // Nothing records who paused an effect, so one paused on its own by pauseEffect resumes
        // here too.
        if (effect.state == SoundState::Paused) effect.state = SoundState::Playing;
    }
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    effects_.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(formatString("setEffectsVolume %.3f", volume));
    effectsVolume_ = volume;
}

void RecordingAudioBackend::releaseAll() {
    record("releaseAll");
    // Volumes, the call log and the id counter survive, so later effects get fresh ids instead of
    // starting at 1 again.
    musicState_ = SoundState::Stopped;
    musicPath_.clear();
    effects_.clear();
    loadedMusic_.clear();
    loadedEffects_.clear();
}

SoundState RecordingAudioBackend::effectState(unsigned id) const {
    const Effect* effect = findEffect(id);
    return effect ? effect->state : SoundState::Stopped;
}

// The pointer aims into the map, whose nodes stay put when others are added, so it holds until
// that effect is erased.
const RecordingAudioBackend::Effect* RecordingAudioBackend::findEffect(unsigned id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? nullptr : &it->second;
}

} // namespace engine
