#pragma once
// Frames of simulated time, as the headless game runs them: the director's
// main loop at a fixed 1/60 s, so a test can say in which frame a thing
// happens. The "until" helpers name their limit's unit.
#include "engine/core/Director.h"

constexpr float kFrame = 1.f / 60.f;

inline void runFrame() { engine::Director::getInstance().mainLoop(kFrame); }

inline void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) runFrame();
}

// The whole number of frames nearest to a time.
inline int framesIn(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

inline void runSeconds(float seconds) { runFrames(framesIn(seconds)); }

// Runs frames, each by step(), until done() holds: checked before every
// frame and after the last, so nothing runs when it already holds. False
// when it still does not after maxFrames.
template <typename Done, typename Step>
bool runFramesUntil(Done done, int maxFrames, Step step) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

template <typename Done>
bool runFramesUntil(Done done, int maxFrames) {
    return runFramesUntil(done, maxFrames, runFrame);
}

template <typename Done>
bool runSecondsUntil(Done done, float seconds) {
    return runFramesUntil(done, framesIn(seconds));
}
