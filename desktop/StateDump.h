#pragma once
#include <string>

struct VorodTiming;

namespace desktop {

// The headless dump: {"frames", "seed"} followed by the members of the
// game's own state object, then "timing" when given (see docs/formats.md).
class StateDump {
public:
    // Always fills `json`. Returns false with a reason when the game's state
    // is not a JSON object; `json` then holds only frames, seed and timing.
    static bool build(int frames, unsigned int seed, const char* gameState, std::string& json, std::string& error,
                      const VorodTiming* timing = nullptr);
    static bool writeFile(const std::string& path, const std::string& json, std::string& error);
};

} // namespace desktop
