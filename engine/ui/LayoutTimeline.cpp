/*
 * Computes the state of named widgets at a given frame from sparse keyframes. The constructor
 * sorts each track, which the sampling depends on; applyAtFrame then finds each track's widget and
 * applyTrack samples its properties one by one, calling a setter only where there is a value. No
 * playing position or widget pointer is kept, so frames may be applied in any order and to
 * different trees.
 */
#include "engine/ui/LayoutTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace engine {

LayoutTimeline::LayoutTimeline(std::string name, float fps, std::vector<Track> tracks, std::string source)
    : name_(std::move(name)),
      fps_(std::isfinite(fps) && fps > 0.f ? fps : kDefaultFps),
      tracks_(std::move(tracks)),
      source_(std::move(source)) {
    for (Track& track : tracks_) {
        // sample stops at the first later keyframe, so it needs this order.
        std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        // After the sort, back() holds the track's highest frame.
        if (!track.keyframes.empty()) lastFrame_ = std::max(lastFrame_, track.keyframes.back().frame);
    }
}

// At t = 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut 0.125. The two halves of
// EaseInOut meet at 0.5. Step stays 0 until t reaches 1.
float LayoutTimeline::ease(Easing easing, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (easing) {
    case Easing::Step: return t >= 1.f ? 1.f : 0.f;
    case Easing::Linear: return t;
    case Easing::EaseIn: return t * t;
    case Easing::EaseOut: return 1.f - (1.f - t) * (1.f - t);
    case Easing::EaseInOut: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    }
    return t;
}

// The constructor guarantees a positive fps_, so the division is sound: frame 90 at 60 fps gives
// 1.5 seconds.
float LayoutTimeline::getDuration() const { return static_cast<float>(lastFrame_) / fps_; }

namespace {

// The value of one property at a frame: from the last keyframe at or before
// it that gives the property towards the next one that does. False while no
// keyframe so far gives it.
template <class T, class Get, class Mix>
bool sample(const std::vector<LayoutTimeline::Keyframe>& keyframes, float frame, Get get, Mix mix, T& out) {
    const LayoutTimeline::Keyframe* before = nullptr;
    const LayoutTimeline::Keyframe* after = nullptr;
    for (const LayoutTimeline::Keyframe& k : keyframes) {
        // Skipping keyframes without this property lets it blend across them: with positions at
        // frames 0 and 20 only, frame 5 gives t = 0.25 even if a keyframe at 10 sets rotation.
        if (!get(k)) continue;
        if (static_cast<float>(k.frame) <= frame) {
            // Overwritten on each match, so of two keyframes on one frame the later in order wins.
            before = &k;
        } else {
            after = &k;
            break;
        }
    }
    if (!before) return false;
    if (!after) {
        out = *get(*before);
        return true;
    }
    // Can't be zero, since after lies beyond frame and before doesn't.
    const float span = static_cast<float>(after->frame - before->frame);
    const float t = LayoutTimeline::ease(before->easing, (frame - static_cast<float>(before->frame)) / span);
    out = mix(*get(*before), *get(*after), t);
    return true;
}

float mixFloat(float a, float b, float t) { return a + (b - a) * t; }
Vec2 mixVec(const Vec2& a, const Vec2& b, float t) { return Vec2::lerp(a, b, t); }
bool holdBool(bool a, bool b, float t) { return t >= 1.f ? b : a; }

} // namespace

void LayoutTimeline::applyTrack(const Track& track, Widget* widget, float frame) const {
    const auto& keys = track.keyframes;
    Vec2 v;
    float f = 0.f;
    bool b = false;
    // v and f are reused between properties; that works because sample writes them whenever it
    // returns true.
    if (sample(keys, frame, [](const Keyframe& k) { return k.position; }, mixVec, v)) widget->setPosition(v);
    if (sample(keys, frame, [](const Keyframe& k) { return k.scale; }, mixVec, v)) widget->setScale(v.x, v.y);
    if (sample(keys, frame, [](const Keyframe& k) { return k.rotation; }, mixFloat, f)) widget->setRotation(f);
    // Rounded, not cut off: halfway from 0 to 255 is 127.5, which gives 128.
    if (sample(keys, frame, [](const Keyframe& k) { return k.opacity; }, mixFloat, f))
        widget->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 255.f))));
    if (sample(keys, frame, [](const Keyframe& k) { return k.visible; }, holdBool, b)) widget->setVisible(b);
}

void LayoutTimeline::applyAtFrame(Node* root, float frame) const {
    for (const Track& track : tracks_) {
        // Looked up on each call, so a widget added later under that name is picked up.
        Widget* widget = Widget::seekByName(root, track.widgetName);
        if (!widget) {
            Log::warningOnce(formatString("Layout action '%s' of '%s': no widget '%s'; its track is skipped",
                                          name_.c_str(), source_.c_str(), track.widgetName.c_str()));
            continue;
        }
        applyTrack(track, widget, frame);
    }
}

} // namespace engine
