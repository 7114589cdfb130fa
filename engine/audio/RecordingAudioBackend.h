#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class SoundState { Stopped, Playing, Paused };

// The silent backend of headless runs and tests. It keeps the state a real
// mixer would have (the music's play/pause state, live effect ids) and a line
// per call, so that a test can see what reached the platform.
//
// A silent sound has no length: a track or a one-shot effect plays until it
// is stopped. To stay bounded over long runs, once more than maxLiveEffects
// effects are live the oldest one-shot effect is retired, as a voice-limited
// mixer would drop it.
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t maxLiveEffects = 64;
    static constexpr std::size_t maxRecordedCalls = 1024;

    struct Effect {
        std::string path;
        EffectParams params;
        SoundState state = SoundState::Playing;
    };

    const char* name() const override { return "silent"; }

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return musicState_ == SoundState::Playing; }
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, const EffectParams& params) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void releaseAll() override;

    SoundState musicState() const { return musicState_; }
    // The current track: empty when none, or after a releasing stop.
    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    bool isMusicLoaded(const std::string& path) const { return loadedMusic_.count(path) != 0; }
    bool isEffectLoaded(const std::string& path) const { return loadedEffects_.count(path) != 0; }
    // Stopped for an id that finished, was retired or never existed.
    SoundState effectState(unsigned id) const;
    // Null unless the effect is live.
    const Effect* findEffect(unsigned id) const;
    std::size_t liveEffectCount() const { return effects_.size(); }

    // One line per call, oldest first, e.g. "playEffect /res/a.wav loop=0".
    const std::deque<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void record(std::string line);
    void retireOldestOneShot();

    SoundState musicState_ = SoundState::Stopped;
    std::string musicPath_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::set<std::string> loadedMusic_;
    std::set<std::string> loadedEffects_;
    // Ordered by id, which is also the order effects started in.
    std::map<unsigned, Effect> effects_;
    unsigned nextEffectId_ = 1;
    std::deque<std::string> calls_;
};

} // namespace engine
