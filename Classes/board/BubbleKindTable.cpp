/*
 * Holds the fixed table of bubble kinds and finds a row by kind number. The rows stand in handling
 * order, so a second array, worked out at compile time, turns a kind number into a row position.
 * Callers get references to constants that last for the whole program.
 */
#include "board/BubbleKindTable.h"

namespace {

using Row = BubbleKindTable::Row;
using Symbol = BubbleKindTable::Symbol;

// In the order the rules handle the touch lists each frame: air, gem,
// lightning, then the black hole, whose swallowed shot keeps the general
// list for the next frame.
constexpr std::array<Row, BubbleKindTable::kKinds> kRows{{
    {.kind = BubbleKind::Ordinary,
     .name = "ordinary",
     .popScore = 5,
     .popCue = &SoundCues::musicBubbleRemove,
     .fallsWhenCutOff = true,
     .popBreaksAround = true,
     .symbol = Symbol::ColourNumber},
    {.kind = BubbleKind::Air,
     .name = "air",
     .touchesOwnList = true,
     .shotPassesThrough = true,
     .popScore = 20,
     .popCue = &SoundCues::musicBubbleRemove},
    {.kind = BubbleKind::Gem,
     .name = "gem",
     .touchesOwnList = true,
     .landsAtTouch = true,
     .bigPicture = true,
     .breakCue = &SoundCues::musicGemBreak,
     .withstandsSkillBalls = true,
     .symbol = Symbol::GemColour},
    {.kind = BubbleKind::Lightning,
     .name = "lightning",
     .touchesOwnList = true,
     .popCue = &SoundCues::musicLightBubbleSpark,
     .firesRow = true},
    {.kind = BubbleKind::BlackHole,
     .name = "black hole",
     .touchesOwnList = true,
     .landsAtTouch = true,
     .stopsShot = true,
     .popScore = 300,
     .popCue = &SoundCues::musicBlackHoleBlast},
    {.kind = BubbleKind::Rock, .name = "rock", .popCue = &SoundCues::musicRockRemove, .breaksBesidePop = true},
    {.kind = BubbleKind::NoRule, .name = "no rule"},
}};

// Its kind stays at the default -1, so it cannot be used to recover the number that was asked for.
constexpr Row kOther{.name = "other", .fallsWhenCutOff = true};

// The row index of each kind number.
constexpr std::array<int, BubbleKindTable::kKinds> indexByKind() {
    std::array<int, BubbleKindTable::kKinds> index{};
    // The kind numbers must cover 0 to 6 once each. Of two rows with the same number the later
    // wins, and a number left without a row keeps index 0, the ordinary bubble.
    for (int i = 0; i < BubbleKindTable::kKinds; ++i) index[kRows[i].kind] = i;
    return index;
}
constexpr std::array<int, BubbleKindTable::kKinds> kIndex = indexByKind();

} // namespace

const Row& BubbleKindTable::of(int kind) {
    // Checked before kIndex is read, which has entries for 0 to 6 only.
    if (kind < 0 || kind >= kKinds) return kOther;
    return kRows[kIndex[kind]];
}

const std::array<Row, BubbleKindTable::kKinds>& BubbleKindTable::rows() { return kRows; }
