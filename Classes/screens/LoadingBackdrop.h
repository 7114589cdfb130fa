#pragma once
#include "engine/scene/Sprite.h"

// The loading picture of the launch and of the wait scene: the map's
// background over the window, the game's name on its plaque of bubbles, the
// loading caption and, 70 points above it, a picture that keeps turning a
// quarter turn every 0.5 s.
class LoadingBackdrop {
public:
    static constexpr const char* kBackground = "other/bg_level.jpg";
    static constexpr const char* kTitle = "other/loading_title.png";
    static constexpr const char* kCaption = "other/loading.png";
    static constexpr const char* kTurningPicture = "other/load_imge.png";
    // Heights as shares of the visible area.
    static constexpr float kTitleHeightShare = 0.68f;
    static constexpr float kCaptionHeightShare = 0.25f;
    static constexpr float kTurnAbove = 70.f;
    static constexpr float kQuarterTurnSeconds = 0.5f;

    // A node holding the background and, on it, the name, the caption and
    // the turning picture, each placed in the visible area.
    static engine::Sprite* create();
    // A sprite centred in the visible area and scaled, the same on both
    // sides, to cover it (what reaches past its edges is cut off).
    static engine::Sprite* createFilling(const char* picture);
};
