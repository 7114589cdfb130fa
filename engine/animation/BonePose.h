#pragma once

namespace engine {

// A bone's transform and opacity relative to its parent bone. Keyframes use
// the same fields as offsets from the rest pose (see combinedWith).
struct BonePose {
    float x = 0.f;
    float y = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float rotation = 0.f; // degrees, clockwise
    float opacity = 255.f;

    // A rest pose moved by a keyframe's offset: positions and rotation
    // added, scales multiplied; the offset's opacity is absolute.
    BonePose combinedWith(const BonePose& offset) const {
        return {x + offset.x,           y + offset.y, scaleX * offset.scaleX, scaleY * offset.scaleY,
                rotation + offset.rotation, offset.opacity};
    }

    static BonePose lerp(const BonePose& a, const BonePose& b, float t) {
        auto mix = [t](float from, float to) { return from + (to - from) * t; };
        return {mix(a.x, b.x),           mix(a.y, b.y),
                mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY),
                mix(a.rotation, b.rotation), mix(a.opacity, b.opacity)};
    }
};

} // namespace engine
