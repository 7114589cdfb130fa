/*
 * Checks and resolves sound requests before handing them to whichever backend is installed. A play
 * request is resolved to a full path, written to the history, and reaches the backend only if a
 * file was found. The two volumes are kept here as well as in the backend, so a replacement
 * backend can be given the same levels. A backend is installed from construction on, which is why
 * the methods call it without a null check.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

std::string fileUtilsLookup(const std::string& path) {
    return FileUtils::getInstance().fullPathForFilename(path);
}

// NaN keeps the fallback: a broken value must not reach the mixer.
float checkedRange(float value, float low, float high, float fallback, const char* what) {
    // std::clamp would hand NaN straight back, since comparisons with NaN are false, so it is
    // caught first. Infinities need no such care: they clamp to a bound.
    if (std::isnan(value)) {
        Log::warning(formatString("Audio: %s is not a number, using %.2f", what, fallback));
        return fallback;
    }
    return std::clamp(value, low, high);
}

} // namespace

const char* audioKindName(AudioKind kind) {
    return kind == AudioKind::Music ? "music" : "effect";
}

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()), resolver_(fileUtilsLookup) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old one goes first: two mixer backends cannot hold the device at once.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // A new backend knows nothing of the levels set earlier, so they are pushed into it at once.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

std::unique_ptr<AudioBackend> AudioEngine::swapBackend(std::unique_ptr<AudioBackend> backend) {
    // Moved out, not reset: the old backend is neither stopped nor destroyed, and the caller now
    // owns it. Volumes changed during the swap reach it when it is swapped back in.
    std::unique_ptr<AudioBackend> old = std::move(backend_);
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    return old;
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    // An empty std::function would throw when resolve() calls it, so null becomes the default
    // lookup.
    resolver_ = resolver ? std::move(resolver) : PathResolver(fileUtilsLookup);
}

std::string AudioEngine::resolve(const std::string& path) const {
    return path.empty() ? std::string() : resolver_(path);
}

std::string AudioEngine::resolveOrWarn(const std::string& path) const {
    std::string full = resolve(path);
    if (full.empty()) Log::warningOnce("Audio: sound file not found: \"" + path + "\"");
    return full;
}

void AudioEngine::remember(AudioKind kind, const std::string& path, bool found, bool loop) {
    // With capacity 0 the loop below would never end its condition and would pop from an empty
    // deque.
    if (historyCapacity_ == 0) return;
    while (history_.size() >= historyCapacity_) history_.pop_front();
    history_.push_back(AudioHistoryEntry{kind, path, Director::getInstance().getClock().now(), found, loop});
}

void AudioEngine::setHistoryCapacity(std::size_t capacity) {
    // Trimming uses > where remember() uses >=, because no entry is about to be added: 300 entries
    // cut to capacity 100 lose the oldest 200.
    historyCapacity_ = capacity;
    while (history_.size() > historyCapacity_) history_.pop_front();
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string full = resolveOrWarn(path);
    if (!full.empty()) backend_->preloadMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string full = resolveOrWarn(path);
    // Recorded before the backend is asked, so found reflects the path lookup alone.
    remember(AudioKind::Music, path, !full.empty(), loop);
    // A missing file leaves the current track playing.
    if (!full.empty()) backend_->playMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { backend_->stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }
void AudioEngine::rewindBackgroundMusic() { backend_->rewindMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The current volume is the fallback, so NaN changes nothing, while 1.5 becomes 1.
    musicVolume_ = checkedRange(volume, 0.f, 1.f, musicVolume_, "music volume");
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string full = resolveOrWarn(path);
    if (!full.empty()) backend_->preloadEffect(full);
}

void AudioEngine::unloadEffect(const std::string& path) {
    // Unloading what never loaded is harmless, so a missing file stays quiet here.
    const std::string full = resolve(path);
    if (!full.empty()) backend_->unloadEffect(full);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const std::string full = resolveOrWarn(path);
    remember(AudioKind::Effect, path, !full.empty(), loop);
    if (full.empty()) return 0;

    EffectParams params;
    params.loop = loop;
    params.pitch = (std::isnan(pitch) || pitch <= 0.f) ? 1.f : pitch;
    // Also true for NaN, which differs from every number; a pitch of 1.5 passes unchanged and logs
    // nothing.
    if (params.pitch != pitch) Log::warningOnce("Audio: effect pitch must be positive; playing at 1");
    params.pan = checkedRange(pan, -1.f, 1.f, 0.f, "effect pan");
    params.gain = checkedRange(gain, 0.f, 1.f, 1.f, "effect gain");
    return backend_->playEffect(full, params);
}

void AudioEngine::pauseEffect(unsigned id) {
    // 0 is what playEffect returns on failure, so callers may pass its result on unchecked.
    if (id != 0) backend_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id) {
    if (id != 0) backend_->resumeEffect(id);
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = checkedRange(volume, 0.f, 1.f, effectsVolume_, "effects volume");
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::end() {
    backend_->releaseAll();
    // Reset before setBackend, which copies these fields into the silent backend.
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
    setBackend(nullptr);
}

} // namespace engine
