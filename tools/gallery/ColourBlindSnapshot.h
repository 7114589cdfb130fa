#pragma once
#include <string>

// The level screen with the colour-blind mode off and on, aiming, so that the
// shapes on the bubbles, the aim guide's dots and the goal icon can be
// reviewed side by side. Runs the whole game headless, so it goes last.
class ColourBlindSnapshot {
public:
    // Writes level_colour_blind_off.png and level_colour_blind_on.png into
    // outputDir; false (logged) on failure.
    static bool render(const std::string& resourceRoot, const std::string& outputDir, int level);
};
