#pragma once

namespace engine {
class Node;
}
class VorodMapLayer;

// Colour-blind mode: each of the six bubble colours carries a shape of its
// own (red triangle, yellow circle, blue square, green diamond, purple star,
// orange cross) on the bubbles, the aim guide's dots and the goal icon, so
// no colour has to be told by its hue. The switch lives in the settings
// store (UserData, off by default); the menu, the pause dialog and the
// desktop host switch it with setEnabled.
class ColourSymbols {
public:
    static constexpr int kSymbolTag = 8890;
    // Shape size on an aim dot, which is much smaller than a bubble.
    static constexpr float kDotSymbolSize = 14.f;
    // Posted when the mode is switched, so that what is on screen follows.
    static constexpr const char* kChangedMessage = "colour_blind_mode_msg";

    static bool isEnabled();
    // Stores the switch and posts kChangedMessage.
    static void setEnabled(bool on);

    // The shape of a catalogue colour number (1 to 6); null for any other.
    static const char* symbolOf(int colourNumber);
    // Puts the colour's shape at the centre of the picture while the mode is
    // on, and takes it off otherwise or when the colour has none.
    static void decorate(engine::Node* picture, int colourNumber, float size);
    // Redraws the shapes of every bubble on the board and in the launcher.
    static void refreshBoard(VorodMapLayer& board);
};
