#pragma once
#include <optional>
#include <string>

// Where a replay of a recorded game parts from its record: the record's
// trace (`<record>.trace.json`, written by the bot) against the trace of
// the replay, which the bot's `--trace` takes as the host replays it.
class ReplayTrace {
public:
    // The first frame at which the replay's trace is not the record's, with
    // what differs, or why none could be taken; empty when they agree.
    static std::string firstDifference(const std::string& script, std::optional<int> level, int seed, int frames,
                                       const std::string& recordedTrace);
    // One sentence for a failure message: the first frame, the level and
    // what differs (score, shots left, goal count); `script` replayed from
    // the launch, or in `level`.
    static std::string whereReplayParts(const std::string& script, std::optional<int> level, int seed, int frames,
                                        const std::string& recordedTrace);
};
