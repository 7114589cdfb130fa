#pragma once
#include <optional>

namespace assetgen {

// A keyframe of one bone. Members left unset are not written, so they keep
// the previous keyframe's value when played.
struct Keyframe {
    int frame = 0;
    std::optional<double> x, y, scaleX, scaleY, rotation;
    std::optional<int> opacity, displayIndex;
    std::optional<bool> tween;

    explicit Keyframe(int atFrame) : frame(atFrame) {}
    // The rest pose written out in full, so a movement never inherits a
    // pose left behind by the one before it.
    static Keyframe rest(int atFrame, int display = 0) {
        return Keyframe(atFrame).move(0, 0).scale(1).turn(0).alpha(255).show(display);
    }

    Keyframe& move(double dx, double dy) { x = dx; y = dy; return *this; }
    Keyframe& scale(double s) { scaleX = s; scaleY = s; return *this; }
    Keyframe& scale(double sx, double sy) { scaleX = sx; scaleY = sy; return *this; }
    Keyframe& turn(double degrees) { rotation = degrees; return *this; }
    Keyframe& alpha(int value) { opacity = value; return *this; }
    Keyframe& show(int display) { displayIndex = display; return *this; }
};

} // namespace assetgen
