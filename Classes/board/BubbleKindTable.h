#pragma once
#include <array>

#include "board/SoundCues.h"
#include "content/CatalogueRecords.h"

// What each bubble kind (the bubble catalogue's column 11, BubbleKind) does
// on the board: one row per kind, read by the contact listener, the bubble's
// pop, the rules' frame dispatch and support check, and the kind rules. A
// kind outside the table (7 and above, or below 0) plays as the "other" row:
// it falls when cut off and scores nothing.
//
// Adding a kind: a BubbleKind number and a row here; when a shot's touch
// needs a rule of its own, touchesOwnList and a handler in BubbleKindRules,
// named in BubbleKindRules::handleTouches. docs/architecture.md shows the
// table.
class BubbleKindTable {
public:
    // Where a bubble's colour-blind shape takes its colour from.
    enum class Symbol { None, ColourNumber, GemColour };

    // What is not said is false, 0 or none.
    struct Row {
        int kind = -1;
        const char* name = "";
        // A flying shot's touch goes to the kind's own contact list, whose
        // handler BubbleKindRules runs each frame; otherwise the shot simply
        // lands on it (the general list).
        bool touchesOwnList = false;
        // The landing cell is taken where the shot touched it.
        bool landsAtTouch = false;
        // A shot flies through it: contacts unsolved, no block for the aim guide.
        bool shotPassesThrough = false;
        // A shot touching it stops dead.
        bool stopsShot = false;
        // Its picture reaches into the cells around it (aim guide, lowest row).
        bool bigPicture = false;
        // Points of its pop (before the combo and double points), and the
        // cue played with them.
        int popScore = 0;
        SoundCues::Cue popCue = nullptr;
        // Played when its removal animation starts.
        SoundCues::Cue breakCue = nullptr;
        // Cut off from row 0 it falls into the jars; else it pops in place.
        bool fallsWhenCutOff = false;
        // Hit, fixed beside, cut off or popping, it takes its whole row; it
        // keeps its body until its removal animation ends.
        bool firesRow = false;
        // Its pop breaks the neighbours that break beside a pop (rocks) and
        // uncovers the clouds around it.
        bool popBreaksAround = false;
        bool breaksBesidePop = false;
        // A bomb and a colour ball leave it standing; a fireball ends at it.
        bool withstandsSkillBalls = false;
        Symbol symbol = Symbol::None;
    };

    static constexpr int kKinds = 7;

    // The row of a kind; the "other" row for a kind outside the table.
    static const Row& of(int kind);
    // The kinds in the order the rules handle their touch lists each frame.
    static const std::array<Row, kKinds>& rows();
};
