#pragma once
#include <memory>
#include <string>

#include "GameTrace.h"
#include "ScriptRecorder.h"
#include "desktop/GameRun.h"
#include "desktop/HostOptions.h"

// Runs the game exactly as `vorod --headless` does (the same GameRun, fixed
// 1/60 s frames, the offscreen picture, the options' script) and records
// every touch it hands the game at the frame it was handed, so the record
// replays the game, and the game's course frame by frame (GameTrace).
class GameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // The options must outlive the driver; their level is opened at start.
    explicit GameDriver(const desktop::HostOptions& options);
    bool start();

    // Off: touches reach the game but are not kept for the script, nor the trace.
    void setRecording(bool on) { recording_ = on; }

    // A touch delivered before this frame's step, as a script event of this frame.
    void touch(int phase, float x, float y);
    void tap(float x, float y, int holdFrames);
    void step();
    int frame() const { return run_->framesRun(); }
    const ScriptRecorder& script() const { return script_; }
    const GameTrace& trace() const { return trace_; }
    // Finishes the run (the dump and screenshot the options ask for).
    int finish() { return run_->finish(); }

private:
    const desktop::HostOptions& options_;
    std::unique_ptr<desktop::GameRun> run_;
    ScriptRecorder script_;
    GameTrace trace_;
    bool recording_ = true;
};
