#pragma once
#include "engine/scene/Sprite.h"

// The loading picture of the launch and of the wait scene: the map's
// background stretched over the window, the loading caption and, 70 points
// above it, a picture that keeps turning a quarter turn every 0.5 s.
class LoadingBackdrop {
public:
    static constexpr const char* kBackground = "other/bg_level.jpg";
    static constexpr const char* kCaption = "other/loading.png";
    static constexpr const char* kTurningPicture = "other/load_imge.png";
    static constexpr float kTurnAbove = 70.f;
    static constexpr float kQuarterTurnSeconds = 0.5f;

    // The background sprite (centred in the visible area) with the caption
    // and the turning picture on it.
    static engine::Sprite* create();
    // A sprite centred in the visible area and scaled separately in x and y
    // to cover it.
    static engine::Sprite* createFilling(const char* picture);
};
