/*
 * Turns the frame's height-to-width ratio into a resolution policy, a visible size in design units
 * and the width of the board column.
 */
#include "save/ScreenLayout.h"

ScreenLayout ScreenLayout::decide(const engine::Size& frameSize) {
    ScreenLayout layout;
    // Written as negations so that NaN is caught too; the defaults are then returned.
    if (!(frameSize.width > 0.f) || !(frameSize.height > 0.f)) return layout;
    // Double keeps a ratio of exactly 1.6 (800 x 1280) equal to 1.6.
    const double ratio = static_cast<double>(frameSize.height) / static_cast<double>(frameSize.width);
    if (ratio > 1.6) {
        layout.policy = engine::ResolutionPolicy::FixedWidth;
        // 1080 x 2160 has ratio 2 and gives 720 x 1440.
        layout.visibleSize = engine::Size(kDesignWidth, static_cast<float>(kDesignWidth * ratio));
        // The visible width, which the fixed width makes the design width.
        layout.designWidth = layout.visibleSize.width;
        layout.isWideScreen = false;
    } else {
        layout.policy = engine::ResolutionPolicy::FixedHeight;
        // 1536 x 2048 has ratio 1.333 and gives 960 x 1280, so boardOffsetX is 120.
        layout.visibleSize = engine::Size(static_cast<float>(kDesignHeight / ratio), kDesignHeight);
        layout.designWidth = kDesignWidth;
        layout.isWideScreen = true;
    }
    return layout;
}

float ScreenLayout::boardOffsetX(float visibleWidth, float designWidth, bool isWideScreen) {
    return isWideScreen ? (visibleWidth - designWidth) * 0.5f : 0.f;
}
