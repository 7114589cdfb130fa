#pragma once
// Counts in what the headless game recorded: sounds asked of the audio
// engine, messages posted to the notification centre, analytics records.
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/messages/NotificationCenter.h"
#include "host/MobClickCpp.h"
#include "save/SoundControl.h"

// Plays of a sound file, by its full path as the audio engine got it.
inline int countSounds(const std::string& path) {
    int played = 0;
    for (const auto& entry : engine::AudioEngine::getInstance().history()) played += entry.path == path;
    return played;
}

// The file the sound catalogue plays for a name.
inline std::string soundPath(const std::string& name) {
    return SoundControl::sharedSoundControl()->useNameFindPath(name, 0).path;
}

inline int countMessages(const std::string& name) {
    int posted = 0;
    for (const auto& entry : engine::NotificationCenter::getInstance().history()) posted += entry.name == name;
    return posted;
}

// Analytics records of a kind ("event", "startLevel", ...) and name.
inline int countAnalytics(const std::string& kind, const std::string& name) {
    int records = 0;
    for (const auto& record : umeng::MobClickCpp::records()) records += record.kind == kind && record.name == name;
    return records;
}
