#pragma once
#include <string>

namespace engine {

// How one effect is started. AudioEngine hands over values already checked:
// pitch > 0, pan in -1 (left) .. 1 (right), gain in 0..1.
struct EffectParams {
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
};

// What a sound platform must provide to AudioEngine. Paths are the full
// names FileUtils gave out (fullPathForFilename), already known to exist; a
// backend reads their bytes with FileUtils::getDataFromFullPath. Volumes are
// 0..1.
//
// Music is one track at a time. An effect id is the backend's own handle:
// never 0 for a started effect, never reused while the backend lives; calls
// with an id that has finished or was never given do nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // For log lines and the headless dump.
    virtual const char* name() const = 0;

    // Loads the track so that the first play does not wait for the file.
    virtual bool preloadMusic(const std::string& path) = 0;
    // Starts the track from its beginning, replacing whatever played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // releaseData frees the track; otherwise it stays loaded for a later play.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Restarts a playing or paused track from its beginning, playing.
    virtual void rewindMusic() = 0;
    // False while paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool preloadEffect(const std::string& path) = 0;
    // Stops the effect's voices first.
    virtual void unloadEffect(const std::string& path) = 0;
    // Returns 0 when the effect could not be started.
    virtual unsigned playEffect(const std::string& path, const EffectParams& params) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Scales every effect's own gain, including the ones playing now.
    virtual void setEffectsVolume(float volume) = 0;

    // Stops music and effects and frees every loaded sound.
    virtual void releaseAll() = 0;
};

} // namespace engine
