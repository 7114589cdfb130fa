#pragma once
#include <functional>

#include "app/LevelRecord.h"

class LevelRecorder;

// Plays a level record again to its last frame, as fast as the machine goes:
// the store, the game state and the random generators are put back as they
// were when the level started, the level is built, and every frame runs with
// its own length and inputs, without drawing, sound, analytics or the host
// (the recorder answers for it). The game is deterministic, so the player is
// handed the board exactly as it stood; the recorder then records on.
class LevelResume {
public:
    using Deliver = std::function<void(const LevelRecord::Event&)>;
    // What the host's step does before the game's frame (held keys turning
    // the aim), given the frame's length.
    using BeforeFrame = std::function<void(float dt)>;

    // False (logged, the record dropped) when the level could not be built
    // or its start could not be put back.
    static bool run(const LevelRecord& record, LevelRecorder& recorder, const Deliver& deliver,
                    const BeforeFrame& beforeFrame = nullptr);

private:
    static bool restoreStart(const LevelRecord& record, std::string& why);
    // Every value as the record holds it; keys it does not hold go.
    static bool restoreStore(const std::vector<engine::SettingsStore::Entry>& entries, std::string& why);
    static void replayFrames(const LevelRecord& record, const Deliver& deliver, const BeforeFrame& beforeFrame);
};
