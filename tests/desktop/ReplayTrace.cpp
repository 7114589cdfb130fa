/*
 * Finds where a replayed script first leaves a recorded trace, by having the bot trace the script
 * again and comparing the two. The outcome travels as text: an empty string stands for agreement,
 * and a trace that cannot be had is reported through the same string.
 */
#include "ReplayTrace.h"

#ifdef VOROD_AUTOPLAY_BINARY
#include <vector>

#include "GameTrace.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#endif

std::string ReplayTrace::firstDifference(const std::string& script, std::optional<int> level, int seed, int frames,
                                         const std::string& recordedTrace) {
#ifdef VOROD_AUTOPLAY_BINARY
    GameTrace recorded;
    std::string error;
    // Parsed before the bot starts, so an unreadable record ends the call without a replay.
    if (!recorded.parse(TempFolder::read(recordedTrace), error)) return "no trace of the record: " + recordedTrace + ": " + error;
    std::vector<std::string> argv{VOROD_AUTOPLAY_BINARY, "--trace", script, "--frames", std::to_string(frames),
                                  "--seeds", std::to_string(seed), "--resources", VOROD_SOURCE_DIR "/Resources"};
    if (level) argv.insert(argv.end(), {"--levels", std::to_string(*level)});
    const ChildProcess::Outcome traced = ChildProcess::run(argv);
    GameTrace replay;
    // The output is parsed only after a clean exit; a failed run is reported with its error
    // stream.
    if (traced.exitStatus != 0 || !replay.parse(traced.out, error)) return "the bot's trace failed: " + traced.err + error;
    return recorded.firstDifference(replay);
#else
    (void)script, (void)level, (void)seed, (void)frames, (void)recordedTrace;
    // Not empty, so a build without the bot cannot pass for a matching replay.
    return "the bot that traces a replay is not built";
#endif
}

std::string ReplayTrace::whereReplayParts(const std::string& script, std::optional<int> level, int seed, int frames,
                                          const std::string& recordedTrace) {
    const std::string difference = firstDifference(script, level, seed, frames, recordedTrace);
    // The host's run is not compared here; the sentence holds only if the caller already knows
    // that it differs.
    if (difference.empty()) return "the traced replay follows the record throughout; the host's run differs from it";
    return "the replay first parts from the record at " + difference;
}
