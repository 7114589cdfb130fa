#pragma once
#include "engine/base/Size.h"
#include "engine/core/ResolutionPolicy.h"

// The layout chosen at launch from the screen's shape. Screens taller than
// 16:10 keep the full 720-unit width (fixed width); squatter ones keep the
// full 1280-unit height (fixed height), are wider than 720 units, and show
// the board column centred between side bars.
struct ScreenLayout {
    static constexpr float kDesignWidth = 720.f;
    static constexpr float kDesignHeight = 1280.f;

    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedWidth;
    // Width of the board column, design units.
    float designWidth = kDesignWidth;
    bool isWideScreen = false;
    // The visible area under the chosen policy, design units.
    engine::Size visibleSize{kDesignWidth, kDesignHeight};

    // From the frame (screen) size in pixels; a frame without area is taken
    // as the design size.
    static ScreenLayout decide(const engine::Size& frameSize);

    // x of the board column's left edge: (visible width - designWidth) / 2 on
    // a wide screen, else 0.
    static float boardOffsetX(float visibleWidth, float designWidth, bool isWideScreen);
    float boardOffsetX() const { return boardOffsetX(visibleSize.width, designWidth, isWideScreen); }
};
