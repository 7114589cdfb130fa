#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioKind { Music, Effect };

// "music" / "effect", as written in the headless dump.
const char* audioKindName(AudioKind kind);

// One play request, kept for the headless dump and scenario tests.
struct AudioHistoryEntry {
    AudioKind kind = AudioKind::Effect;
    // As the game asked for it, resource-relative ("voice/bgm.mp3").
    std::string path;
    // Director clock seconds at the request.
    double time = 0.0;
    // False when the file was missing or refused; nothing played then.
    bool found = false;
    bool loop = false;
};

// The sound facade the game calls: background music and effects by
// resource-relative path. Paths go through FileUtils; a missing file is logged
// once and plays nothing. Volumes are 0..1; out-of-range values are clamped.
// The platform work is done by an AudioBackend: the silent recording one
// until the host sets another. Game-loop thread only.
class AudioEngine {
public:
    static constexpr std::size_t defaultHistoryCapacity = 512;
    // Maps a resource-relative path to FileUtils' full name, "" when missing.
    using PathResolver = std::function<std::string(const std::string&)>;

    static AudioEngine& getInstance();

    // Null restores the silent backend. The current volumes carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }
    // Puts backend (null: a silent one) in place and hands the old one back,
    // still open, for a later swap back (a fast replay plays silently).
    std::unique_ptr<AudioBackend> swapBackend(std::unique_ptr<AudioBackend> backend);
    // Null restores FileUtils' lookup.
    void setPathResolver(PathResolver resolver);

    void preloadBackgroundMusic(const std::string& path);
    // Starts the track from its beginning, replacing the one playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // releaseData frees the track; otherwise a later play needs no load.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // False while paused or stopped.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Returns the effect's id, 0 when nothing was started. pitch > 0 (1 is
    // the recorded pitch), pan -1 (left) .. 1 (right), gain 0..1 on top of
    // the effects volume.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Stops every sound, frees all loaded data and closes the platform
    // backend (the silent one takes its place); volumes return to 1. The
    // history is kept for the dump. Hosts call it before shutting SDL down.
    void end();

    // Oldest first; holds the last historyCapacity() requests.
    const std::deque<AudioHistoryEntry>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    void setHistoryCapacity(std::size_t capacity);
    std::size_t historyCapacity() const { return historyCapacity_; }

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    std::string resolve(const std::string& path) const;
    std::string resolveOrWarn(const std::string& path) const;
    void remember(AudioKind kind, const std::string& path, bool found, bool loop);

    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::deque<AudioHistoryEntry> history_;
    std::size_t historyCapacity_ = defaultHistoryCapacity;
};

} // namespace engine
