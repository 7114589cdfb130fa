/*
 * Plays music and effects through SDL_mixer, or passes the calls to silent_ when no device could
 * be opened. The constructor decides which by setting open_, and nothing changes it afterwards.
 * Paths go through the two loaders, whose maps own the loaded sounds; playEffect then takes an
 * idle channel and returns an id, which later calls turn back into a channel through voices_.
 * Sounds are halted before their memory is freed, and freed before the mixer closes.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

// Scales 0..1 to 0..MIX_MAX_VOLUME, rounding to nearest: with a maximum of 128, 0.5 gives 64.
// Volumes must not be negative, because SDL_mixer takes -1 as a query and sets nothing.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Level of the side the sound moves away from: 0 gives 255, 0.25 gives 191, 1 gives 0. The
// argument must stay within 0..1 for the result to fit a Uint8.
Uint8 panLevel(float towardOtherSide) {
    return static_cast<Uint8>(std::lround(255.f * (1.f - towardOtherSide)));
}

// Stereo with a buffer of 1024 sample frames, on whichever SDL audio driver is current, so the
// driver has to be chosen before this call.
bool openMixer() { return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

// Drivers that offer one default device whatever the machine has, so their
// device count tells nothing: "disk" writes a file, "dummy" discards, and
// "sndio" prints its own errors when there is nothing behind it. They are used
// only when SDL_AUDIODRIVER names them.
bool isBlindDriver(const char* name) {
    for (const char* blind : {"disk", "dummy", "sndio"}) {
        if (SDL_strcmp(name, blind) == 0) return true;
    }
    return false;
}

// Opens the mixer on the first driver, in SDL's order, that lists an output
// device. Opening a driver's device when it has none makes some (ALSA) print a
// page of errors of their own; asking for the device count is quiet. The
// audio subsystem is up; on failure `tried` names the drivers asked.
bool openOnFirstDriverWithDevices(std::string& tried) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* driver = SDL_GetAudioDriver(i);
        if (!driver || isBlindDriver(driver)) continue;
        tried += (tried.empty() ? "" : ", ") + std::string(driver);
        // A count of -1 means the driver cannot tell: worth a try.
        if (SDL_AudioInit(driver) != 0 || SDL_GetNumAudioDevices(0) == 0) continue;
        // A driver that lists devices may still fail to open one; the loop then moves on, and the
        // next SDL_AudioInit shuts this driver down first.
        if (openMixer()) return true;
    }
    return false;
}

} // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(formatString("Audio: no audio device (%s); sound is off", SDL_GetError()));
        return;
    }
    // A driver named by the user is opened without the device count test, which is how "dummy" or
    // "disk" can be used. An empty variable counts as unset.
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen) {
        if (!openMixer()) {
            Log::warning(formatString("Audio: cannot open the audio device (%s); sound is off", Mix_GetError()));
            // Undone here because the destructor returns at once while open_ is false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
    } else {
        std::string tried;
        if (!openOnFirstDriverWithDevices(tried)) {
            Log::warning("Audio: no sound output found (drivers tried: " + (tried.empty() ? "none" : tried) +
                         "); sound is off");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
    }
    // Codecs are optional: WAV needs none, and a file in a missing format is
    // reported when it fails to load.
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    // Mix_Init returns a mask of the decoders it has, so one missing format is enough to make this
    // differ.
    if ((Mix_Init(wanted) & wanted) != wanted) {
        Log::info(formatString("Audio: some decoders are missing (%s)", Mix_GetError()));
    }
    // SDL_mixer stamps a pause with the tick count, and a stamp of 0 reads as
    // "not paused": wait out the first millisecond after SDL's timer started.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    open_ = true;
    // Mix_AllocateChannels returns the count it really has. Sizing voices_ by it lets a channel
    // number index voices_ directly.
    voices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(initialChannels)));
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    // Must run while open_ is still true and the mixer is open; otherwise it would go to silent_
    // and leave the chunks and tracks unfreed.
    releaseAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached track or loads it; music_ keeps ownership of the result. A failure is not
// cached, so the next call reads the file again.
_Mix_Music* MixerAudioBackend::loadMusic(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second.music;
    Track track;
    track.data = FileUtils::getInstance().getDataFromFullPath(path);
    // SDL_RWFromConstMem takes its size as an int, hence the INT_MAX limit.
    SDL_RWops* bytes = track.data.empty() || track.data.size() > static_cast<size_t>(INT_MAX)
                           ? nullptr
                           : SDL_RWFromConstMem(track.data.data(), static_cast<int>(track.data.size()));
    // The 1 gives the stream to SDL_mixer, which closes it with the music; it must stay open
    // because decoding goes on during playback.
    track.music = bytes ? Mix_LoadMUS_RW(bytes, 1) : nullptr;
    if (!track.music) {
        Log::warningOnce(formatString("Audio: cannot load music \"%s\": %s", path.c_str(), Mix_GetError()));
        return nullptr;
    }
    // Moving the track keeps the vector's heap buffer, so the pointer SDL reads from stays valid.
    // A copy would leave it pointing into freed memory.
    return music_.emplace(path, std::move(track)).first->second.music;
}

bool MixerAudioBackend::preloadMusic(const std::string& path) {
    if (!open_) return silent_.preloadMusic(path);
    return loadMusic(path) != nullptr;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!open_) return silent_.playMusic(path, loop);
    Mix_Music* music = loadMusic(path);
    if (!music) return false;
    // -1 repeats without end, 0 plays once.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        Log::warningOnce(formatString("Audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError()));
        return false;
    }
    // Set only once playback has started, so after a failed load the earlier track is still the
    // one that rewindMusic and stopMusic act on.
    currentMusic_ = path;
    currentMusicLoops_ = loop;
    return true;
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    if (!open_) return silent_.stopMusic(releaseData);
    Mix_HaltMusic();
    // A plain stop keeps the track loaded and current. A track that ended by itself is also still
    // current, so a later releasing stop frees it.
    if (!releaseData || currentMusic_.empty()) return;
    auto it = music_.find(currentMusic_);
    if (it != music_.end()) {
        // Freed before the erase, which destroys the bytes the music reads from.
        Mix_FreeMusic(it->second.music);
        music_.erase(it);
    }
    currentMusic_.clear();
}

void MixerAudioBackend::pauseMusic() {
    if (!open_) return silent_.pauseMusic();
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    if (!open_) return silent_.resumeMusic();
    Mix_ResumeMusic();
}

void MixerAudioBackend::rewindMusic() {
    if (!open_) return silent_.rewindMusic();
    // Mix_PlayingMusic is also nonzero for paused music, so a paused track is restarted and sounds
    // again, while a stopped one stays stopped.
    if (!Mix_PlayingMusic() || currentMusic_.empty()) return;
    // Replaying rather than Mix_RewindMusic: not every decoder can seek.
    auto it = music_.find(currentMusic_);
    if (it == music_.end()) return;
    Mix_PlayMusic(it->second.music, currentMusicLoops_ ? -1 : 0);
    Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    if (!open_) return silent_.isMusicPlaying();
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    if (!open_) return silent_.setMusicVolume(volume);
    Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* MixerAudioBackend::loadEffect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    // The file is closed here, not by the loader: this SDL_mixer leaks it
    // when the format is not recognised.
    const std::vector<unsigned char> data = FileUtils::getInstance().getDataFromFullPath(path);
    SDL_RWops* file = data.empty() || data.size() > static_cast<size_t>(INT_MAX)
                          ? nullptr
                          : SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    // The samples are decoded into the chunk's own memory by now, so the stream and data can both
    // go, unlike a track's bytes.
    if (file) SDL_RWclose(file);
    if (!chunk) {
        Log::warningOnce(formatString("Audio: cannot load effect \"%s\": %s", path.c_str(), Mix_GetError()));
        return nullptr;
    }
    effects_[path] = chunk;
    return chunk;
}

bool MixerAudioBackend::preloadEffect(const std::string& path) {
    if (!open_) return silent_.preloadEffect(path);
    return loadEffect(path) != nullptr;
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    if (!open_) return silent_.unloadEffect(path);
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    // Effects from one path share a chunk, so several channels may match, paused ones included.
    // Mix_GetChunk can still name the chunk of a finished effect, hence the Mix_Playing test.
    for (int channel = 0; channel < channelCount(); ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(it->second);
    effects_.erase(it);
}

// Paused channels count as playing, so a paused effect keeps its channel. Growth doubles the
// count, 16 to 32 and so on up to 256, and the old count is the number of the first new channel.
int MixerAudioBackend::idleChannel() {
    for (int channel = 0; channel < channelCount(); ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    if (channelCount() >= maxChannels) return -1;
    const int first = channelCount();
    voices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(first * 2, maxChannels))));
    return channelCount() > first ? first : -1;
}

// Combines the master volume with the effect's own gain: 0.5 and 0.5 give 32 of 128.
void MixerAudioBackend::applyVolume(int channel) const {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * voices_[static_cast<std::size_t>(channel)].gain));
}

// Returns 0 when nothing was started; real ids begin at 1.
unsigned MixerAudioBackend::playEffect(const std::string& path, const EffectParams& params) {
    if (!open_) return silent_.playEffect(path, params);
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return 0;
    const int channel = idleChannel();
    if (channel < 0) {
        Log::warningOnce(formatString("Audio: all %d channels busy; effects are dropped", maxChannels));
        return 0;
    }
    if (params.pitch != 1.f) Log::warningOnce("Audio: this mixer cannot change pitch; effects play as recorded");

    // Taken after idleChannel, whose resize may move the voices and would leave an earlier
    // reference dangling.
    Voice& voice = voices_[static_cast<std::size_t>(channel)];
    voice.gain = params.gain;
    // Volume belongs to the channel and outlasts its effect, so it is set before the new one
    // starts.
    applyVolume(channel);
    // A panning left on the channel by its previous effect must not carry over.
    Mix_UnregisterAllEffects(channel);
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        Log::warningOnce(formatString("Audio: cannot play effect \"%s\": %s", path.c_str(), Mix_GetError()));
        return 0;
    }
    if (params.pan != 0.f) {
        // Only the far side is lowered: pan 0.25 gives left 191 and right 255, pan -1 gives left
        // 255 and right 0.
        const Uint8 left = params.pan > 0.f ? panLevel(params.pan) : 255;
        const Uint8 right = params.pan < 0.f ? panLevel(-params.pan) : 255;
        Mix_SetPanning(channel, left, right);
    }
    voice.id = nextEffectId_++;
    // Skips 0 when the counter wraps, since 0 means no effect.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    return voice.id;
}

// A voice keeps its id after its effect ends, so Mix_Playing must confirm it. Reuse overwrites the
// id: if effect 1 ends and effect 2 takes its channel, looking up 1 gives -1 and cannot touch
// effect 2.
int MixerAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int channel = 0; channel < channelCount(); ++channel) {
        if (voices_[static_cast<std::size_t>(channel)].id == id) return Mix_Playing(channel) ? channel : -1;
    }
    return -1;
}

void MixerAudioBackend::pauseEffect(unsigned id) {
    if (!open_) return silent_.pauseEffect(id);
    if (const int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::resumeEffect(unsigned id) {
    if (!open_) return silent_.resumeEffect(id);
    if (const int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::stopEffect(unsigned id) {
    if (!open_) return silent_.stopEffect(id);
    if (const int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::pauseAllEffects() {
    if (!open_) return silent_.pauseAllEffects();
    Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
    if (!open_) return silent_.resumeAllEffects();
    // -1 addresses the whole set of channels, so effects paused singly through pauseEffect resume
    // too.
    Mix_Resume(-1);
}

void MixerAudioBackend::stopAllEffects() {
    if (!open_) return silent_.stopAllEffects();
    Mix_HaltChannel(-1);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (!open_) return silent_.setEffectsVolume(volume);
    // Gains are kept per voice, so playing effects keep their relative loudness.
    for (int channel = 0; channel < channelCount(); ++channel) applyVolume(channel);
}

bool MixerAudioBackend::isEffectPlaying(unsigned id) const {
    if (!open_) return silent_.effectState(id) == SoundState::Playing;
    const int channel = channelOf(id);
    return channel >= 0 && !Mix_Paused(channel);
}

// Halts playback before freeing what it reads. Channels and the device stay, so sounds can be
// loaded and played again afterwards.
void MixerAudioBackend::releaseAll() {
    if (!open_) return silent_.releaseAll();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    effects_.clear();
    for (auto& [path, track] : music_) Mix_FreeMusic(track.music);
    music_.clear();
    currentMusic_.clear();
}

} // namespace engine
