#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Sound through SDL_mixer: tracks streamed from their bytes in memory,
// effects decoded once and kept until unloaded, one mixer channel per playing
// effect (more channels are allocated when all are busy). Files are read
// through FileUtils by the full names it gave out, so sounds play the same
// from a resource folder or an archive.
//
// Opening the device can fail (no sound card, as on build machines); then
// one line is logged and every call goes to a silent recording backend, so
// the game sees the same play/pause state either way.
//
// Only one instance may exist at a time: SDL_mixer's device is process-wide.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int initialChannels = 16;
    static constexpr int maxChannels = 256;

    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool isDeviceOpen() const { return open_; }
    const char* name() const override { return open_ ? "sdl_mixer" : silent_.name(); }

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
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

    // True while the effect sounds (not paused, not finished).
    bool isEffectPlaying(unsigned id) const;
    int channelCount() const { return static_cast<int>(voices_.size()); }

private:
    // What a mixer channel is playing for us; id 0 when it never played.
    struct Voice {
        unsigned id = 0;
        float gain = 1.f;
    };

    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    // -1 when the effect finished or the id is unknown.
    int channelOf(unsigned id) const;
    // An idle channel, allocating more when all are busy; -1 at the limit.
    int idleChannel();
    void applyVolume(int channel) const;

    bool open_ = false;
    RecordingAudioBackend silent_;
    // A track is decoded while it plays, from bytes that must outlive it.
    struct Track {
        _Mix_Music* music = nullptr;
        std::vector<unsigned char> data;
    };
    std::unordered_map<std::string, Track> music_;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::string currentMusic_;
    bool currentMusicLoops_ = false;
    std::vector<Voice> voices_;
    unsigned nextEffectId_ = 1;
    float effectsVolume_ = 1.f;
};

} // namespace engine
