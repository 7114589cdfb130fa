/*
 * Collects the bones and movements of an armature, checks that they fit together, and writes them
 * as JSON text. A caller adds bones, then movements, filling in the rest through the references
 * returned, and asks fault() before writing, since the JSON methods check nothing themselves.
 * Writing goes from fileJson(), which lays out the whole file, down to one fragment per armature
 * for its bones and one for its movements. The fragments end without a line break, so the caller
 * can put a comma or the end of the list after them.
 */
#include "tools/assetgen/Armature.h"
#include "tools/assetgen/NumberText.h"
#include <set>
#include <sstream>

namespace assetgen {

namespace {

std::string quoted(const std::string& text) { return NumberText::quoted(text); }

std::string num(double value) { return NumberText::format(value); }

// Writes the frame and just those values the key sets. The tests ask whether a value is present,
// not whether it is nonzero, so a key at frame 5 with opacity 0 gives { "frame": 5, "opacity": 0
// }, and a tween set to false is written as well.
std::string keyframeJson(const Keyframe& key) {
    std::ostringstream out;
    out << "{ \"frame\": " << key.frame;
    if (key.x) out << ", \"x\": " << num(*key.x);
    if (key.y) out << ", \"y\": " << num(*key.y);
    if (key.scaleX) out << ", \"scaleX\": " << num(*key.scaleX);
    if (key.scaleY) out << ", \"scaleY\": " << num(*key.scaleY);
    if (key.rotation) out << ", \"rotation\": " << num(*key.rotation);
    if (key.opacity) out << ", \"opacity\": " << *key.opacity;
    if (key.displayIndex) out << ", \"displayIndex\": " << *key.displayIndex;
    if (key.tween) out << ", \"tween\": " << (*key.tween ? "true" : "false");
    out << " }";
    return out.str();
}

} // namespace

// The reference points into a vector, so the next addBone() may leave it dangling: finish setting
// a bone's parent and rest pose before adding another. Add a parent before its children, or
// fault() refuses the armature.
Bone& Armature::addBone(const std::string& boneName, std::vector<BoneDisplay> displays, int z) {
    Bone bone;
    bone.name = boneName;
    bone.z = z;
    bone.displays = std::move(displays);
    bones_.push_back(std::move(bone));
    return bones_.back();
}

Movement& Armature::addMovement(const std::string& movementName, int frames, bool loop) {
    Movement movement;
    movement.name = movementName;
    movement.frames = frames;
    movement.loop = loop;
    movements_.push_back(std::move(movement));
    // A deque's push_back leaves references to its elements valid, which is what lets callers hold
    // on to several movements at once.
    return movements_.back();
}

// The pointer leads into bones_ and is good until the next bone is added; null means that no bone
// has the name.
const Bone* Armature::findBone(const std::string& boneName) const {
    for (const Bone& bone : bones_) {
        if (bone.name == boneName) return &bone;
    }
    return nullptr;
}

// Stops at the first fault found. Bones are checked before movements, because tracks and events
// are checked against the bones.
std::string Armature::fault() const {
    std::set<std::string> seen;
    for (const Bone& bone : bones_) {
        // A bone's own name goes into the set after this test, so a bone naming itself as parent
        // is refused too, and parent links cannot form a loop. An empty parent is accepted.
        if (!bone.parent.empty() && seen.count(bone.parent) == 0) return "bone " + bone.name + ": parent not listed before it";
        if (!seen.insert(bone.name).second) return "bone " + bone.name + " twice";
        // The cast keeps the comparison signed; against an unsigned size, -1 would turn into a
        // huge number and be refused. With two displays the valid values are -1, 0 and 1.
        if (bone.displayIndex >= static_cast<int>(bone.displays.size()) || bone.displayIndex < -1) {
            return "bone " + bone.name + ": rest display out of range";
        }
    }
    std::set<std::string> names;
    for (const Movement& movement : movements_) {
        const std::string where = "movement " + movement.name;
        if (!names.insert(movement.name).second) return where + " twice";
        if (movement.frames < 0) return where + ": negative length";
        for (const auto& [boneName, keys] : movement.tracks) {
            const Bone* bone = findBone(boneName);
            if (!bone) return where + ": unknown bone " + boneName;
            // Starting at -1 lets the first key sit on frame 0. Frames must then strictly rise, up
            // to and including the movement's length: with a length of 10, keys at 0, 5, 10 pass,
            // while 0, 5, 5 fails at the third.
            int last = -1;
            for (const Keyframe& key : keys) {
                if (key.frame <= last || key.frame > movement.frames) return where + ": bad keyframe order on " + boneName;
                last = key.frame;
                if (key.displayIndex && (*key.displayIndex < -1 || *key.displayIndex >= static_cast<int>(bone->displays.size()))) {
                    return where + ": display out of range on " + boneName;
                }
                if (key.opacity && (*key.opacity < 0 || *key.opacity > 255)) return where + ": opacity out of range";
            }
        }
        // Events are checked for bone and range alone, so they may come in any order and share a
        // frame.
        for (const FrameEvent& event : movement.events) {
            if (!findBone(event.bone)) return where + ": event on unknown bone " + event.bone;
            if (event.frame < 0 || event.frame > movement.frames) return where + ": event past the end";
        }
    }
    return {};
}

std::string Armature::toJson() const { return fileJson({this}); }

std::string Armature::armatureJson() const {
    std::ostringstream out;
    out << "    {\n";
    out << "      \"name\": " << quoted(name_) << ",\n      \"bones\": [\n";
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        out << "        {\n          \"name\": " << quoted(b.name) << ", \"parent\": " << quoted(b.parent) << ",\n";
        out << "          \"x\": " << num(b.x) << ", \"y\": " << num(b.y) << ", \"scaleX\": " << num(b.scaleX)
            << ", \"scaleY\": " << num(b.scaleY) << ", \"rotation\": " << num(b.rotation) << ", \"opacity\": " << b.opacity
            << ", \"z\": " << b.z << ",\n";
        out << "          \"displayIndex\": " << b.displayIndex << ",\n          \"displays\": [\n";
        for (size_t d = 0; d < b.displays.size(); ++d) {
            const BoneDisplay& display = b.displays[d];
            // A display without a picture is still written, so it keeps its place and the display
            // indices of those after it stay right.
            if (display.path.empty()) {
                out << "            { \"type\": \"empty\" }";
            } else {
                out << "            { \"type\": \"image\", \"path\": " << quoted(display.path) << ", \"anchor\": ["
                    << num(display.anchorX) << ", " << num(display.anchorY) << "] }";
            }
            // JSON allows no comma after the last element, so each list here writes one after all
            // but its last: with three displays, after the first two.
            out << (d + 1 < b.displays.size() ? ",\n" : "\n");
        }
        out << "          ]\n        }" << (i + 1 < bones_.size() ? ",\n" : "\n");
    }
    out << "      ]\n    }";
    return out.str();
}

std::string Armature::movementsJson() const {
    std::ostringstream out;
    for (size_t m = 0; m < movements_.size(); ++m) {
        const Movement& mv = movements_[m];
        out << "    {\n      \"armature\": " << quoted(name_) << ",\n      \"name\": " << quoted(mv.name) << ",\n";
        out << "      \"frames\": " << mv.frames << ", \"fps\": " << mv.fps << ", \"loop\": " << (mv.loop ? "true" : "false")
            << ", \"durationTo\": " << mv.durationTo << ", \"tweenEasing\": " << mv.tweenEasing << ",\n";
        out << "      \"bones\": {\n";
        for (size_t t = 0; t < mv.tracks.size(); ++t) {
            const auto& [boneName, keys] = mv.tracks[t];
            out << "        " << quoted(boneName) << ": [\n";
            for (size_t k = 0; k < keys.size(); ++k) {
                out << "          " << keyframeJson(keys[k]) << (k + 1 < keys.size() ? ",\n" : "\n");
            }
            out << "        ]" << (t + 1 < mv.tracks.size() ? ",\n" : "\n");
        }
        out << "      },\n      \"events\": [";
        for (size_t e = 0; e < mv.events.size(); ++e) {
            const FrameEvent& ev = mv.events[e];
            // The spaces depend on the place in the list: two events give "[ {...}, {...} ]", and
            // no events give "[]".
            out << (e ? ", " : " ") << "{ \"frame\": " << ev.frame << ", \"bone\": " << quoted(ev.bone)
                << ", \"name\": " << quoted(ev.name) << " }" << (e + 1 < mv.events.size() ? "" : " ");
        }
        out << "]\n    }" << (m + 1 < movements_.size() ? ",\n" : "");
    }
    return out.str();
}

// Puts all armatures in one list and all movements in a second, flat one, where each movement
// names the armature it belongs to. The pointers must not be null.
std::string Armature::fileJson(const std::vector<const Armature*>& armatures) {
    std::ostringstream out;
    out << "{\n  \"format\": \"vorod-armature\",\n  \"version\": 1,\n  \"armatures\": [\n";
    for (size_t i = 0; i < armatures.size(); ++i) out << armatures[i]->armatureJson() << (i + 1 < armatures.size() ? ",\n" : "\n");
    out << "  ],\n  \"movements\": [\n";
    bool first = true;
    for (const Armature* armature : armatures) {
        // An armature without movements would add an empty fragment and a stray comma. With
        // movement counts of 1, 0 and 2, the second is skipped and one separator comes before the
        // third.
        if (armature->movements_.empty()) continue;
        out << (first ? "" : ",\n") << armature->movementsJson();
        first = false;
    }
    out << (first ? "" : "\n") << "  ]\n}\n";
    return out.str();
}

} // namespace assetgen
