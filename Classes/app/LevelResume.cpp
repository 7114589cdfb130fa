/*
 * Rebuilds a level that was cut short by working directly on the process-wide singletons, in an
 * order that matters. run first puts the recorded start back through restoreStart and
 * restoreStore, then loads the content, sets the random state once more and builds the scene.
 * replayFrames then feeds the recorded events and frame lengths to the director while renderer,
 * audible sound and analytics are detached. A failure before the replay drops the record, while a
 * difference found after it is only logged.
 */
#include "app/LevelResume.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <set>

#include "app/LevelRecorder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "host/MobClickCpp.h"
#include "host/OpJni.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"

using engine::Log;

namespace {

// Succeeds only when the whole text is one number: "12" passes, while "12x", " 12" and "" fail.
// from_chars ignores the locale, so a float reads the same under any language. out may be written
// even when the result is false, as "12x" leaves 12 in it.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, out);
    return parsed.ec == std::errc() && parsed.ptr == end;
}

// The music as the replay left it, on the backend that sounds: a replay that
// never touched the music leaves it as it plays.
void carryMusicOver(const engine::AudioBackend& silent, engine::AudioBackend& audible) {
    const auto* replayed = dynamic_cast<const engine::RecordingAudioBackend*>(&silent);
    if (!replayed) return;
    bool touched = false;
    // The test reads the text of the recorded calls, so it depends on the music calls carrying
    // "Music" with a capital M.
    for (const std::string& call : replayed->calls()) touched |= call.find("Music") != std::string::npos;
    if (!touched) return;
    switch (replayed->musicState()) {
    case engine::SoundState::Playing:
        if (!audible.isMusicPlaying()) audible.playMusic(replayed->musicPath(), replayed->musicLoops());
        break;
    case engine::SoundState::Paused: audible.pauseMusic(); break;
    case engine::SoundState::Stopped: audible.stopMusic(false); break;
    }
}

} // namespace

bool LevelResume::restoreStore(const std::vector<engine::SettingsStore::Entry>& entries, std::string& why) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // Checked whole before anything changes.
    for (const auto& entry : entries) {
        int integer = 0;
        float number = 0.f;
        // An integer of "2.5" fails because parsing stops at the point, and isfinite is needed
        // because from_chars also reads "inf" and "nan" as floats. An unknown type matches no
        // branch and is refused.
        const bool good = entry.type == "string" || (entry.type == "bool" && (entry.value == "true" || entry.value == "false")) ||
                          (entry.type == "integer" && parseNumber(entry.value, integer)) ||
                          (entry.type == "float" && parseNumber(entry.value, number) && std::isfinite(number));
        if (!good || entry.key.empty()) {
            why = "its stored value of '" + entry.key + "' is no " + entry.type;
            return false;
        }
    }
    std::set<std::string> kept;
    for (const auto& entry : entries) {
        kept.insert(entry.key);
        if (entry.type == "string") store.setStringForKey(entry.key, entry.value);
        if (entry.type == "bool") store.setBoolForKey(entry.key, entry.value == "true");
        int integer = 0;
        // The first loop has already accepted this text, so parsing again only converts it.
        if (entry.type == "integer" && parseNumber(entry.value, integer)) store.setIntegerForKey(entry.key, integer);
        float number = 0.f;
        if (entry.type == "float" && parseNumber(entry.value, number)) store.setFloatForKey(entry.key, number);
    }
    // Keys that are not in the record are removed, so an empty entry list passes the check and
    // clears the whole store.
    for (const auto& entry : store.allEntries()) {
        if (kept.count(entry.key) == 0) store.removeKey(entry.key);
    }
    store.flush();
    return true;
}

bool LevelResume::restoreStart(const LevelRecord& record, std::string& why) {
    // Checked here, put back last: loading the content must not draw from it.
    const std::string now = engine::Random::saveState();
    if (!engine::Random::restoreState(record.random)) {
        why = "its random state cannot be read";
        return false;
    }
    engine::Random::restoreState(now);
    // This is the last step that can fail, so the level start and the host flags change only once
    // the store is in place.
    if (!restoreStore(record.store, why)) return false;
    GlobalData::sharedGlobalData()->restoreLevelStart(record.levelStart);
    OpJni::_isVideoReady = record.videoReady;
    OpJni::_coinsReward = record.coinsReward;
    return true;
}

// An event is delivered before the frame whose number is its step. With runs of 2 and 1 frames and
// events at steps 0, 2 and 3, the first comes before frame 0, the second before frame 2, which has
// the second run's length, and the third after all frames.
void LevelResume::replayFrames(const LevelRecord& record, const Deliver& deliver, const BeforeFrame& beforeFrame) {
    engine::Director& director = engine::Director::getInstance();
    size_t next = 0;
    long long step = 0;
    // next only moves forward, so no event is delivered twice, but the events must be in ascending
    // step order: a later one holds back those behind it.
    const auto deliverUpTo = [&](long long upTo) {
        while (next < record.events.size() && record.events[next].step <= upTo) deliver(record.events[next++]);
    };
    for (const LevelRecord::Frames& run : record.frames) {
        for (long long i = 0; i < run.count; ++i) {
            deliverUpTo(step);
            // Runs after the events of this step, so a key that went down in it already counts for
            // this frame.
            if (beforeFrame) beforeFrame(run.dt);
            director.mainLoop(run.dt);
            ++step;
        }
    }
    // Hands over inputs that arrived after the last recorded frame.
    deliverUpTo(step);
}

bool LevelResume::run(const LevelRecord& record, LevelRecorder& recorder, const Deliver& deliver,
                      const BeforeFrame& beforeFrame) {
    std::string why;
    if (!restoreStart(record, why)) {
        recorder.drop(("it cannot be played again: " + why).c_str());
        return false;
    }
    // As the wait scene would have, had the game not been killed.
    LevelContentLoader::load();
    engine::Random::restoreState(record.random);
    recorder.beginReplay(record);
    engine::Scene* scene = DizurevevScene::scene(record.level);
    // A scene is returned even when the level inside it failed, so the tagged child is what tells.
    // Nothing is detached yet, and only the recorder's replay has to be ended.
    if (!scene->getChildByTag(DizurevevScene::kTag)) {
        recorder.endReplay();
        recorder.drop(engine::formatString("level %d could not be built", record.level).c_str());
        return false;
    }
    engine::Director& director = engine::Director::getInstance();
    director.replaceScene(scene);

    // From here to the second setRenderer the game neither draws nor sounds, so a return added in
    // between would leave it that way.
    engine::Renderer* renderer = director.getRenderer();
    director.setRenderer(nullptr);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Ownership of the sounding backend moves here. The second swap gives it back and yields the
    // backend that noted the replay's calls.
    std::unique_ptr<engine::AudioBackend> audible = audio.swapBackend(nullptr);
    umeng::MobClickCpp::setMuted(true);

    replayFrames(record, deliver, beforeFrame);

    umeng::MobClickCpp::setMuted(false);
    std::unique_ptr<engine::AudioBackend> silent = audio.swapBackend(std::move(audible));
    carryMusicOver(*silent, audio.getBackend());
    director.setRenderer(renderer);

    const std::string differs = recorder.endReplay();
    if (differs.empty()) {
        Log::info(engine::formatString("level %d resumed after %lld frames: %d shots left, score %d", record.level,
                                       record.stepCount(), record.shotsLeft, record.score));
    } else {
        Log::warning(engine::formatString("level %d resumed, but the replay differs from its record: %s",
                                          record.level, differs.c_str()));
    }
    return true;
}
