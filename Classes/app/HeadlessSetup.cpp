/*
 * Puts the shared director, audio engine, armature and text-scale settings into a known state, so
 * that a run does not inherit them from an earlier one in the same process.
 */
#include "app/HeadlessSetup.h"

#include <memory>

#include "engine/animation/ArmatureAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/ui/TextScale.h"

void HeadlessSetup::apply() {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setClock(std::make_unique<engine::SimulatedClock>());
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackend(std::make_unique<engine::RecordingAudioBackend>());
    // The audio engine outlives a run, so its history could still hold earlier entries.
    audio.clearHistory();
    // Loops move, and text has its own size, until a player's settings say otherwise.
    engine::ArmatureAnimation::setLoopsHeld(false);
    engine::TextScale::set(1.f);
}
