#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "play/LevelOutcome.h"

class DizurevevLayer;
class VorodMapLayer;

// What the bot reads of the running level, straight from the game's objects.
// Every point is in design units of the screen (origin bottom left), the
// space touches are given in.
class LevelProbe {
public:
    struct GridBubble {
        int row = 0;
        int col = 0;
        std::string key;
        int kind = 0;
        engine::Vec2 point;
    };

    struct Snapshot {
        bool present = false;
        int level = 0;
        int shotsLeft = 0;
        int score = 0;
        int stars = 0;
        int goalType = 0;
        int goalNumber = 0;
        int goalCounted = 0;
        bool goalReached = false;
        int gridBubbles = 0; // in the grid and not on their way out
        LevelOutcome::Result result = LevelOutcome::Result::None;
    };

    static const DizurevevLayer* level();
    static const VorodMapLayer* board();

    static Snapshot snapshot();
    // The level has decided: won, lost or the loss offer is due.
    static bool decided();
    // The launcher would take a shot now and nothing on the board moves.
    static bool readyToShoot();
    // A fired shot is still on its way (not fixed, not gone).
    static bool shotInFlight();
    static bool launcherIdle();
    // The launcher would swap its two bubbles on a tap now: idle, and the
    // pause it keeps after each move of a bubble into its slot is over.
    static bool launcherTakesSwap();
    // The level's tutorial overlay shows a page that a tap on its skip
    // picture turns; shots wait until its finger is up.
    static bool tutorialWaitsForTap();
    static engine::Vec2 tutorialSkipPoint() { return {520.f, 190.f}; }

    static std::vector<GridBubble> gridBubbles();
    static engine::Vec2 shooterPoint();
    static engine::Vec2 launcherPoint();
    static std::string shooterKey();
    static std::string nextKey();
    // Bubbles of `key` next to the cell where the last shot landed.
    static int sameKeyAroundLanding();
};
