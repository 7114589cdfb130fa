#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class Node;
class Widget;

// One named layout action as read from a layout file: keyframe tracks for
// widgets found by name. Keyframe values are absolute (position in the
// parent's space, scale, rotation in degrees, opacity 0..255, visibility).
// Each property is animated on its own: between two keyframes that give it,
// the value moves with the easing of the earlier one; before the first
// keyframe that gives it the widget keeps its own value; after the last one
// that value holds. Visibility changes at its keyframes.
class LayoutTimeline {
public:
    enum class Easing { Step, Linear, EaseIn, EaseOut, EaseInOut };

    struct Keyframe {
        int frame = 0;
        Easing easing = Easing::Linear;
        std::optional<Vec2> position;
        std::optional<Vec2> scale;
        std::optional<float> rotation;
        std::optional<float> opacity;
        std::optional<bool> visible;
    };
    struct Track {
        std::string widgetName;
        std::vector<Keyframe> keyframes;  // in frame order
    };

    // Tracks' keyframes are put in frame order (ties keep their order); a
    // frame rate that is not positive is taken as the default.
    LayoutTimeline(std::string name, float fps, std::vector<Track> tracks, std::string source = "");

    static constexpr float kDefaultFps = 60.f;
    static float ease(Easing easing, float t);

    const std::string& getName() const { return name_; }
    float getFps() const { return fps_; }
    const std::vector<Track>& getTracks() const { return tracks_; }
    // The last keyframe of any track, and that in seconds.
    int getLastFrame() const { return lastFrame_; }
    float getDuration() const;

    // Puts every tracked widget under root (root included) in its state at
    // that frame (fractions between keyframes); a track whose widget is
    // missing is skipped and logged once.
    void applyAtFrame(Node* root, float frame) const;

private:
    void applyTrack(const Track& track, Widget* widget, float frame) const;

    std::string name_;
    float fps_;
    std::vector<Track> tracks_;
    std::string source_;
    int lastFrame_ = 0;
};

} // namespace engine
