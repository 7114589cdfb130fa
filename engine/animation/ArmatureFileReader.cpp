/*
 * Turns the JSON text of an armature file into definitions and refuses the whole file at the first
 * fault. Control runs downward from read: armatures with their bones and displays first, then
 * movements, which refer to armatures and bones by name and are resolved to indices. The small
 * read helpers leave a default in place when a member is absent and fail just on a wrong value. A
 * failure stores its reason and returns false, which each caller passes on. Playback relies on
 * what is checked here, such as keyframes in ascending order and display indices in range.
 */
#include "engine/animation/ArmatureFileReader.h"


#include <algorithm>
#include <set>

#include "engine/files/JsonText.h"

namespace engine {

namespace {
constexpr const char* kFormatName = "vorod-armature";
// A file that leaves out its format or version is read as this one.
constexpr int kFormatVersion = 1;

std::string quoted(const std::string& text) { return "'" + text + "'"; }
} // namespace

ArmatureFileReader::ArmatureFileReader(std::string fileName) : fileName_(std::move(fileName)) {}

// Returns false so that a caller can store the reason and leave in one statement.
bool ArmatureFileReader::fail(const std::string& why) {
    error_ = why;
    return false;
}

// An absent member is a success that leaves out untouched, so the caller must put the default
// there beforehand. Callers that need the member check for it themselves.
bool ArmatureFileReader::readNumber(const Value& object, const char* key, const std::string& where, float& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!JsonText::isFloat(it->value)) return fail(where + ": '" + key + "' is not a number within the float range");
    out = static_cast<float>(it->value.GetDouble());
    return true;
}

bool ArmatureFileReader::readInteger(const Value& object, const char* key, const std::string& where, int& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    // IsInt refuses 2.0 as well as numbers outside the range of int, such as 3000000000.
    if (!it->value.IsInt()) return fail(where + ": '" + key + "' is not a whole number");
    out = it->value.GetInt();
    return true;
}

bool ArmatureFileReader::readBool(const Value& object, const char* key, const std::string& where, bool& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsBool()) return fail(where + ": '" + key + "' is not true or false");
    out = it->value.GetBool();
    return true;
}

bool ArmatureFileReader::readString(const Value& object, const char* key, const std::string& where,
                                    std::string& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsString()) return fail(where + ": '" + key + "' is not a string");
    // Taken with its length, so that a zero character inside the string does not cut it short.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

bool ArmatureFileReader::readRequiredString(const Value& object, const char* key, const std::string& where,
                                            std::string& out) {
    // Cleared first, so an absent member and an empty string end in the same refusal.
    out.clear();
    if (!readString(object, key, where, out)) return false;
    if (out.empty()) return fail(where + ": '" + key + "' is missing or empty");
    return true;
}

// Builds the result in a local list and hands it over at the end, so out is unchanged when the
// file is refused.
bool ArmatureFileReader::read(std::string_view text, Armatures& out) {
    error_.clear();
    rapidjson::Document doc;
    if (!JsonText::parse(doc, text)) return fail("not JSON (" + JsonText::errorText(doc) + ")");
    if (!doc.IsObject()) return fail("the file is not a JSON object");

    // Starts as the expected value, so that an absent member passes the comparison below.
    std::string format = kFormatName;
    if (!readString(doc, "format", "file", format)) return false;
    if (format != kFormatName) return fail("format " + quoted(format) + " is not " + quoted(kFormatName));
    int version = kFormatVersion;
    if (!readInteger(doc, "version", "file", version)) return false;
    if (version != kFormatVersion) return fail("version " + std::to_string(version) + " is not supported");

    auto armatures = doc.FindMember("armatures");
    // This list must be there, though it may be empty; 'movements' further down may be left out.
    if (armatures == doc.MemberEnd() || !armatures->value.IsArray()) return fail("'armatures' is not a list");

    Armatures read;
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < armatures->value.Size(); ++i) {
        auto armature = std::make_shared<ArmatureData>();
        if (!readArmature(armatures->value[i], i, *armature)) return false;
        // Names must be unique within one file because movements find their armature by name.
        if (!names.insert(armature->name).second) return fail("armature " + quoted(armature->name) + " is given twice");
        read.push_back(std::move(armature));
    }

    // Comes after the armatures, since each movement is checked against the bones of the one it
    // names and is then added to it.
    auto movements = doc.FindMember("movements");
    if (movements != doc.MemberEnd()) {
        if (!movements->value.IsArray()) return fail("'movements' is not a list");
        for (rapidjson::SizeType i = 0; i < movements->value.Size(); ++i)
            if (!readMovement(movements->value[i], i, read)) return false;
    }
    out = std::move(read);
    return true;
}

bool ArmatureFileReader::readArmature(const Value& value, size_t index, ArmatureData& out) {
    // Messages use the position until the name is known, then the name.
    std::string where = "armature " + std::to_string(index);
    if (!value.IsObject()) return fail(where + " is not an object");
    if (!readRequiredString(value, "name", where, out.name)) return false;
    where = "armature " + quoted(out.name);

    auto bones = value.FindMember("bones");
    if (bones == value.MemberEnd()) return true;
    if (!bones->value.IsArray()) return fail(where + ": 'bones' is not a list");
    for (rapidjson::SizeType i = 0; i < bones->value.Size(); ++i) {
        BoneData bone;
        // The bone sees the armature as read so far and is added afterwards. A parent must
        // therefore stand earlier in the list, which keeps parents before children and rules out
        // cycles and a bone that is its own parent.
        if (!readBone(bones->value[i], where + " bone " + std::to_string(i), out, bone)) return false;
        out.bones.push_back(std::move(bone));
    }
    return true;
}

bool ArmatureFileReader::readBone(const Value& value, const std::string& at, const ArmatureData& armature,
                                  BoneData& out) {
    if (!value.IsObject()) return fail(at + " is not an object");
    if (!readRequiredString(value, "name", at, out.name)) return false;
    const std::string where = "armature " + quoted(armature.name) + " bone " + quoted(out.name);
    if (armature.findBone(out.name) >= 0) return fail(where + " is given twice");

    std::string parent;
    if (!readString(value, "parent", where, parent)) return false;
    // An empty parent is treated like an absent one and leaves parentIndex at its default.
    if (!parent.empty()) {
        out.parentIndex = armature.findBone(parent);
        if (out.parentIndex < 0) return fail(where + ": parent " + quoted(parent) + " is not listed before it");
    }

    BonePose& rest = out.rest;
    // Members that are absent keep the defaults of the pose. The chain stops at the first failure,
    // so the stored reason belongs to that member.
    if (!readNumber(value, "x", where, rest.x) || !readNumber(value, "y", where, rest.y) ||
        !readNumber(value, "scaleX", where, rest.scaleX) || !readNumber(value, "scaleY", where, rest.scaleY) ||
        !readNumber(value, "rotation", where, rest.rotation) || !readNumber(value, "opacity", where, rest.opacity) ||
        !readInteger(value, "z", where, out.z))
        return false;
    if (rest.opacity < 0.f || rest.opacity > 255.f) return fail(where + ": 'opacity' is not within 0 to 255");

    auto displays = value.FindMember("displays");
    if (displays != value.MemberEnd()) {
        if (!displays->value.IsArray()) return fail(where + ": 'displays' is not a list");
        for (rapidjson::SizeType i = 0; i < displays->value.Size(); ++i) {
            DisplayData display;
            if (!readDisplay(displays->value[i], where + " display " + std::to_string(i), display)) return false;
            out.displays.push_back(std::move(display));
        }
    }

    const bool indexGiven = value.HasMember("displayIndex");
    // Without a given index a bone shows its first display, or none when it has no displays.
    out.displayIndex = out.displays.empty() ? -1 : 0;
    if (!readInteger(value, "displayIndex", where, out.displayIndex)) return false;
    // -1 is allowed and shows nothing. With two displays, -1, 0 and 1 pass and 2 is refused. The
    // default set above needs no check.
    if (indexGiven && (out.displayIndex < -1 || out.displayIndex >= static_cast<int>(out.displays.size())))
        return fail(where + ": 'displayIndex' " + std::to_string(out.displayIndex) + " names no display");
    return true;
}

bool ArmatureFileReader::readDisplay(const Value& value, const std::string& where, DisplayData& out) {
    if (!value.IsObject()) return fail(where + " is not an object");
    std::string type;
    if (!readRequiredString(value, "type", where, type)) return false;
    // An empty display is finished here; a path, anchor or rect given with it is not looked at.
    if (type == "empty") {
        out.type = DisplayData::Type::Empty;
        return true;
    }
    if (type != "image") return fail(where + ": type " + quoted(type) + " is neither 'image' nor 'empty'");
    out.type = DisplayData::Type::Image;
    if (!readRequiredString(value, "path", where, out.path)) return false;

    auto anchor = value.FindMember("anchor");
    if (anchor != value.MemberEnd()) {
        const Value& a = anchor->value;
        // The order matters: type and size are checked before the elements are indexed.
        if (!a.IsArray() || a.Size() != 2 || !JsonText::isFloat(a[0]) || !JsonText::isFloat(a[1]))
            return fail(where + ": 'anchor' is not a list of two numbers within the float range");
        out.anchor = Vec2(static_cast<float>(a[0].GetDouble()), static_cast<float>(a[1].GetDouble()));
    }
    auto rect = value.FindMember("rect");
    if (rect != value.MemberEnd()) {
        const Value& r = rect->value;
        bool numbers = r.IsArray() && r.Size() == 4;
        // The flag is part of the loop condition, so nothing is indexed unless the value is a list
        // of four, and the loop ends at the first element that does not fit.
        for (rapidjson::SizeType i = 0; numbers && i < 4; ++i) numbers = JsonText::isFloat(r[i]);
        if (!numbers) return fail(where + ": 'rect' is not a list of four numbers within the float range");
        out.rect = Rect(static_cast<float>(r[0].GetDouble()), static_cast<float>(r[1].GetDouble()),
                        static_cast<float>(r[2].GetDouble()), static_cast<float>(r[3].GetDouble()));
        if (out.rect.origin.x < 0.f || out.rect.origin.y < 0.f || out.rect.size.width <= 0.f ||
            out.rect.size.height <= 0.f)
            return fail(where + ": 'rect' needs a place not below 0 and a size above 0");
        // Set after the checks, and the sole sign that a rect was given, since the member may be
        // left out.
        out.hasRect = true;
    }
    return true;
}

// Reads one movement, finds its armature among those already read and appends it there once all
// its parts have passed. The order in the file thus becomes the number by which a movement can be
// played.
bool ArmatureFileReader::readMovement(const Value& value, size_t index, Armatures& armatures) {
    std::string where = "movement " + std::to_string(index);
    if (!value.IsObject()) return fail(where + " is not an object");
    MovementData movement;
    std::string armatureName;
    if (!readRequiredString(value, "armature", where, armatureName) ||
        !readRequiredString(value, "name", where, movement.name))
        return false;
    where = "movement " + quoted(movement.name);

    ArmatureData* armature = nullptr;
    for (auto& candidate : armatures)
        if (candidate->name == armatureName) armature = candidate.get();
    if (!armature) return fail(where + ": armature " + quoted(armatureName) + " is not in the file");
    // The name has to be unique within its armature; two armatures may each have a movement of the
    // same name.
    if (armature->findMovement(movement.name)) return fail(where + " is given twice");

    // Read as a plain code that starts at the default's own, so an absent member converts back to
    // the default.
    int easing = static_cast<int>(movement.easing);
    if (!readNumber(value, "frames", where, movement.frames) || !readNumber(value, "fps", where, movement.fps) ||
        !readBool(value, "loop", where, movement.loop) ||
        !readNumber(value, "durationTo", where, movement.durationTo) ||
        !readInteger(value, "tweenEasing", where, easing))
        return false;
    // 0 is allowed: such a movement does not loop and completes with its first update after any
    // blend.
    if (movement.frames < 0.f) return fail(where + ": 'frames' is below 0");
    // At 0 fps no time would pass, so neither a blend nor the movement would ever end.
    if (!(movement.fps > 0.f)) return fail(where + ": 'fps' is not above 0");
    if (movement.durationTo < 0.f) return fail(where + ": 'durationTo' is below 0");
    if (!tweenEasingFromCode(easing, movement.easing))
        return fail(where + ": 'tweenEasing' " + std::to_string(easing) + " is not -1, 0, 1, 2 or 3");

    auto bones = value.FindMember("bones");
    if (bones != value.MemberEnd()) {
        if (!bones->value.IsObject()) return fail(where + ": 'bones' is not an object");
        // Here the bones are an object keyed by bone name, unlike the list of bones in an
        // armature.
        for (auto it = bones->value.MemberBegin(); it != bones->value.MemberEnd(); ++it) {
            const std::string boneName(it->name.GetString(), it->name.GetStringLength());
            const std::string at = where + " bone " + quoted(boneName);
            MovementBoneData track;
            track.boneIndex = armature->findBone(boneName);
            if (track.boneIndex < 0) return fail(at + " is not a bone of " + quoted(armatureName));
            if (!readKeyframes(it->value, at, armature->bones[track.boneIndex], track)) return false;
            // A track without keyframes is dropped, because playback takes the first keyframe of a
            // track without asking whether there is one. The bone then rests as if it were not
            // mentioned.
            if (!track.frames.empty()) movement.bones.push_back(std::move(track));
        }
    }

    auto events = value.FindMember("events");
    if (events != value.MemberEnd()) {
        if (!events->value.IsArray()) return fail(where + ": 'events' is not a list");
        for (rapidjson::SizeType i = 0; i < events->value.Size(); ++i) {
            const Value& item = events->value[i];
            const std::string at = where + " event " + std::to_string(i);
            if (!item.IsObject()) return fail(at + " is not an object");
            FrameEventData event;
            std::string boneName;
            if (!readNumber(item, "frame", at, event.frame) || !readRequiredString(item, "bone", at, boneName) ||
                !readRequiredString(item, "name", at, event.name))
                return false;
            // Needs its own check, since readNumber accepts an absent member and the event would
            // land on the default frame.
            if (!item.HasMember("frame")) return fail(at + ": 'frame' is missing");
            if (event.frame < 0.f) return fail(at + ": 'frame' is below 0");
            event.boneIndex = armature->findBone(boneName);
            if (event.boneIndex < 0) return fail(at + ": bone " + quoted(boneName) + " is not a bone of " + quoted(armatureName));
            movement.events.push_back(std::move(event));
        }
        // Playback walks events in frame order; equal frames keep file order.
        std::stable_sort(movement.events.begin(), movement.events.end(),
                         [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    }

    // Nothing of a movement reaches the armature before this point, so a failure above adds no
    // partial one.
    armature->movements.push_back(std::move(movement));
    return true;
}

// Reads the keyframes of one bone, each starting as a copy of the one before, so a file needs to
// give just what changes. With frame 0 giving x 5 and frame 10 giving y 2, the second keyframe
// holds x 5 and y 2.
bool ArmatureFileReader::readKeyframes(const Value& list, const std::string& where, const BoneData& bone,
                                       MovementBoneData& out) {
    if (!list.IsArray()) return fail(where + ": keyframes are not a list");
    // Missing members of the first keyframe are the identity.
    MovementFrameData carried;
    // Until a keyframe gives a display, the track shows the bone's own.
    carried.displayIndex = bone.displayIndex;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const Value& item = list[i];
        const std::string at = where + " keyframe " + std::to_string(i);
        if (!item.IsObject()) return fail(at + " is not an object");
        // Without this check the frame number would be carried over like the other members.
        if (!item.HasMember("frame")) return fail(at + ": 'frame' is missing");
        MovementFrameData frame = carried;
        // Not carried over: a keyframe that holds its pose has to say so itself, and the next one
        // tweens again by default.
        frame.tween = true;
        BonePose& offset = frame.offset;
        if (!readNumber(item, "frame", at, frame.frame) || !readNumber(item, "x", at, offset.x) ||
            !readNumber(item, "y", at, offset.y) || !readNumber(item, "scaleX", at, offset.scaleX) ||
            !readNumber(item, "scaleY", at, offset.scaleY) || !readNumber(item, "rotation", at, offset.rotation) ||
            !readNumber(item, "opacity", at, offset.opacity) ||
            !readInteger(item, "displayIndex", at, frame.displayIndex) || !readBool(item, "tween", at, frame.tween))
            return false;
        if (frame.frame < 0.f) return fail(at + ": 'frame' is below 0");
        // Equal frames are refused too. Playback searches the keyframes by halves and divides by
        // the distance between neighbours, which must not be 0.
        if (!out.frames.empty() && frame.frame <= out.frames.back().frame)
            return fail(at + ": frame " + std::to_string(static_cast<int>(frame.frame)) +
                        " does not come after the keyframe before it");
        if (offset.opacity < 0.f || offset.opacity > 255.f) return fail(at + ": 'opacity' is not within 0 to 255");
        // Checks the carried index as well as a given one, with -1 again meaning no display.
        if (frame.displayIndex < -1 || frame.displayIndex >= static_cast<int>(bone.displays.size()))
            return fail(at + ": 'displayIndex' " + std::to_string(frame.displayIndex) + " names no display");
        out.frames.push_back(frame);
        // Taken after the checks, so the next keyframe builds on accepted values.
        carried = frame;
    }
    return true;
}

} // namespace engine
