/*
 * Sets up the bones of a piece once, then builds movements on them. The constructor adds the
 * picture bones and addOverlay records extra ones in overlays_. Each movement method then lays
 * down its stock tracks and passes the movement to finish, which applies the caller's tracks and
 * keys whatever is left over. Overlays have to be added before the first movement, because finish
 * keys only those already in overlays_.
 */
#include "tools/assetgen/BubbleRig.h"
#include <cmath>

namespace assetgen {

// An empty path leaves its bone out, and hasGlow_ and hasBurst_ remember that, so no stock track
// names a bone that was not added.
BubbleRig::BubbleRig(Armature& armature, const Pictures& pictures)
    : armature_(armature), hasGlow_(!pictures.glow.empty()), hasBurst_(!pictures.burst.empty()) {
    if (hasBurst_) armature_.addBone("burst", {{pictures.burst}}, 0).displayIndex = -1;
    if (hasGlow_) armature_.addBone("glow", {{pictures.glow}}, 1).displayIndex = -1;
    armature_.addBone("body", {{pictures.body}}, 2);
}

void BubbleRig::addOverlay(const std::string& bone, std::vector<BoneDisplay> displays, double x, double y, int restDisplay,
                           bool behindBody) {
    // Front overlays continue from 3 in the order added, and those behind the body count too: with
    // one overlay registered, the next front one gets 4. One behind the body shares 1 with the
    // glow.
    Bone& added = armature_.addBone(bone, std::move(displays), behindBody ? 1 : 3 + static_cast<int>(overlays_.size()));
    added.parent = "body";
    added.x = x;
    added.y = y;
    added.displayIndex = restDisplay;
    overlays_.emplace_back(bone, restDisplay);
}

namespace {

bool hasTrack(const Movement& movement, const std::string& bone) {
    for (const auto& track : movement.tracks) {
        if (track.first == bone) return true;
    }
    return false;
}

// Swaps the keys of a track that is already there, so a replaced bone does not end up with two
// tracks.
void setTrack(Movement& movement, const std::string& bone, const std::vector<Keyframe>& keys) {
    for (auto& track : movement.tracks) {
        if (track.first == bone) {
            track.second = keys;
            return;
        }
    }
    movement.track(bone, keys);
}

} // namespace

// Has to run after the stock tracks are in place, since it checks which ones exist before filling
// the gaps. The caller's body, glow and burst tracks go in first, so a hidden key is added only
// where neither side gave one.
void BubbleRig::finish(Movement& movement, const Tracks& given, bool fadeWithBody) {
    for (const auto& [bone, keys] : given) {
        if (bone == "body" || bone == "glow" || bone == "burst") setTrack(movement, bone, keys);
    }
    if (hasGlow_ && !hasTrack(movement, "glow")) movement.track("glow", {Keyframe::rest(0, -1)});
    if (hasBurst_ && !hasTrack(movement, "burst")) movement.track("burst", {Keyframe::rest(0, -1)});
    for (const auto& [bone, restDisplay] : overlays_) {
        auto found = given.find(bone);
        if (found != given.end()) {
            movement.track(bone, found->second);
        } else if (fadeWithBody) {
            // Opacity may not cascade down bones, so overlays fade on their own.
            movement.track(bone, {Keyframe::rest(0, restDisplay), Keyframe(5).alpha(255), Keyframe(12).alpha(0)});
        } else {
            movement.track(bone, {Keyframe::rest(0, restDisplay)});
        }
    }
}

Movement& BubbleRig::idle(const std::string& name, int frames, double breath, const Tracks& overlays) {
    // Linear keys sampled from a sine: a smooth breath, and overlays that spin
    // at an even speed through the loop.
    Movement& m = armature_.addMovement(name, frames, true);
    m.durationTo = 4;
    std::vector<Keyframe> keys;
    // At 48 frames the step is 6, giving nine keys; at frame 12 the sine peaks and the body is
    // 1.035 wide and 0.965 high. Below 8 frames the division would give 0 and the loop would never
    // advance, hence the 1.
    const int step = frames >= 8 ? frames / 8 : 1;
    for (int f = 0; f <= frames; f += step) {
        const double s = std::sin(2 * 3.14159265358979323846 * f / frames) * breath;
        keys.push_back((f == 0 ? Keyframe::rest(0) : Keyframe(f)).scale(1 + s, 1 - s));
    }
    // With 50 frames the step is 6 and the last sample lands on 48, so a closing key at 50 brings
    // the body back to scale 1.
    if (keys.back().frame != frames) keys.push_back(Keyframe(frames).scale(1));
    m.track("body", keys);
    finish(m, overlays, false);
    return m;
}

Movement& BubbleRig::round(const std::string& name, const Tracks& overlays) {
    Movement& m = armature_.addMovement(name, 18, false);
    m.durationTo = 2;
    m.tweenEasing = 3;
    m.track("body", {Keyframe::rest(0), Keyframe(4).scale(1.08).turn(-12), Keyframe(9).scale(0.97).turn(9),
                     Keyframe(14).scale(1.02).turn(-4), Keyframe(18).scale(1).turn(0)});
    if (hasGlow_) {
        m.track("glow", {Keyframe::rest(0).scale(0.8).alpha(0), Keyframe(6).scale(1.1).alpha(210).turn(60),
                         Keyframe(18).scale(1.3).alpha(0).turn(120)});
    }
    finish(m, overlays, false);
    return m;
}

Movement& BubbleRig::moving(const std::string& name, const Tracks& overlays) {
    Movement& m = armature_.addMovement(name, 24, false);
    m.durationTo = 0;
    m.track("body", {Keyframe::rest(0), Keyframe(4).scale(1.1, 0.92), Keyframe(8).scale(0.95, 1.05), Keyframe(12).scale(1.06, 0.96),
                     Keyframe(18).scale(0.98, 1.02), Keyframe(24).scale(1)});
    if (hasGlow_) {
        // Between frames 4 and 24 the halo goes from 90 to 450, one full circle, and it ends at
        // alpha 170, still visible.
        m.track("glow", {Keyframe::rest(0).scale(0.9).alpha(0), Keyframe(4).scale(1.05).alpha(230).turn(90),
                         Keyframe(24).scale(1.0).alpha(170).turn(450)});
    }
    finish(m, overlays, false);
    return m;
}

Movement& BubbleRig::remove(const std::string& name, const Tracks& overlays) {
    Movement& m = armature_.addMovement(name, 16, false);
    m.durationTo = 0;
    m.tweenEasing = 2;
    // The body fades from frame 5 to 12, and finish fades untouched overlays over the same frames,
    // so change both together.
    m.track("body", {Keyframe::rest(0), Keyframe(5).scale(1.28), Keyframe(12).scale(1.45).alpha(0), Keyframe(16).alpha(0)});
    if (hasBurst_) {
        m.track("burst", {Keyframe::rest(0).scale(0.45).alpha(0), Keyframe(3).scale(0.8).alpha(255), Keyframe(10).scale(1.5).alpha(150),
                          Keyframe(16).scale(1.8).alpha(0)});
    }
    m.event(kRemoveEventFrame, "body", "remove");
    finish(m, overlays, true);
    return m;
}

Movement& BubbleRig::add(const std::string& name, const Tracks& overlays) {
    Movement& m = armature_.addMovement(name, 10, false);
    m.durationTo = 0;
    m.tweenEasing = 2;
    m.track("body", {Keyframe::rest(0).scale(0), Keyframe(6).scale(1.14), Keyframe(10).scale(1)});
    finish(m, overlays, false);
    return m;
}

Movement& BubbleRig::custom(const std::string& name, int frames, bool loop, const Tracks& tracks) {
    Movement& m = armature_.addMovement(name, frames, loop);
    m.tweenEasing = 3;
    // finish fills in a missing halo, ring or overlay but not a missing body, so that case is
    // covered here.
    if (tracks.count("body") == 0) m.track("body", {Keyframe::rest(0)});
    finish(m, tracks, false);
    return m;
}

Movement& BubbleRig::hit(const std::string& name, const Tracks& overlays) {
    Movement& m = armature_.addMovement(name, 12, false);
    m.durationTo = 1;
    m.tweenEasing = 3;
    m.track("body", {Keyframe::rest(0), Keyframe(3).scale(1.2, 0.8), Keyframe(6).scale(0.9, 1.1), Keyframe(9).scale(1.04, 0.97),
                     Keyframe(12).scale(1)});
    finish(m, overlays, false);
    return m;
}

} // namespace assetgen
