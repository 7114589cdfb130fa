/*
 * Turns the JSON text of a layout into a LayoutDocument: a tree of widget descriptions plus a list
 * of named timelines. parse() checks the JSON and its root first; then readWidget() and
 * readChildren() call each other down the tree, and readAction() builds one timeline per named
 * action. Members are mostly read through a Context, which knows the place for log lines and gives
 * an empty optional for a member that is absent or wrong. Its readers need a JSON object, so
 * callers test IsObject() before handing a value over. After the root check, a wrong value costs
 * no more than the part it sits in.
 */
#include "engine/ui/LayoutParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/files/JsonText.h"
#include "engine/ui/LayoutDocument.h"

namespace engine {

namespace {

using Value = rapidjson::Value;

// Compares without regard to case, so "checkbox" matches "CheckBox". The sizes are compared first
// because std::equal is given no end for the second range and would read past a shorter word.
bool sameWord(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               // tolower() is undefined for negative values other than EOF, and a plain char may
               // be negative for bytes above 127, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Where in the file a member sits, for log lines.
class Context {
public:
    // source is kept by reference, so the string must outlive the Context; where is the Context's
    // own copy, which lets callers pass a freshly formatted string.
    Context(const std::string& source, std::string where) : source_(source), where_(std::move(where)) {}

    void bad(const char* member, const char* expected) const {
        Log::warning(formatString("Layout '%s', %s: member '%s' must be %s; default used", source_.c_str(),
                                  where_.c_str(), member, expected));
    }
    void note(const std::string& text) const {
        Log::warning(formatString("Layout '%s', %s: %s", source_.c_str(), where_.c_str(), text.c_str()));
    }
    const std::string& source() const { return source_; }

    // Each reader: absent gives nothing quietly; present but wrong gives
    // nothing and a log line.
    std::optional<float> number(const Value& object, const char* member) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        // The range is tested before the cast below, since narrowing a double that float cannot
        // hold is undefined.
        if (!JsonText::isFloat(it->value)) {
            bad(member, "a number within the float range");
            return std::nullopt;
        }
        return static_cast<float>(it->value.GetDouble());
    }
    // Accepts whole numbers however they are written: 3 and 3.0 both give 3, while 3.5 is logged
    // and dropped.
    std::optional<int> integer(const Value& object, const char* member) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        const Value& v = it->value;
        if (v.IsInt()) return v.GetInt();
        if (v.IsNumber()) {
            const double d = v.GetDouble();
            // The bounds are checked while the value is still a double, because casting one
            // outside the int range is undefined. For example, 2147483648 is a number but not an
            // int, and it stops here for being one above the maximum.
            if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
                d <= std::numeric_limits<int>::max())
                return static_cast<int>(d);
        }
        bad(member, "a whole number");
        return std::nullopt;
    }
    std::optional<bool> boolean(const Value& object, const char* member) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        if (!it->value.IsBool()) {
            bad(member, "true or false");
            return std::nullopt;
        }
        return it->value.GetBool();
    }
    std::optional<std::string> string(const Value& object, const char* member) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        if (!it->value.IsString()) {
            bad(member, "a string");
            return std::nullopt;
        }
        return std::string(it->value.GetString(), it->value.GetStringLength());
    }
    // [x, y] of finite numbers.
    std::optional<Vec2> pair(const Value& object, const char* member) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        const Value& v = it->value;
        // The order matters: Size() may only be asked of an array, and v[1] only exists once the
        // size is known to be 2.
        if (!v.IsArray() || v.Size() != 2 || !finite(v[0]) || !finite(v[1])) {
            bad(member, "[x, y]");
            return std::nullopt;
        }
        return Vec2(static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble()));
    }
    // One number for both axes, or [x, y].
    std::optional<Vec2> scale(const Value& object, const char* member) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        if (finite(it->value)) {
            const auto s = static_cast<float>(it->value.GetDouble());
            return Vec2(s, s);
        }
        // pair() looks the member up again and writes its own log line for a bad array, so nothing
        // more is logged here.
        if (it->value.IsArray()) return pair(object, member);
        bad(member, "a number or [x, y]");
        return std::nullopt;
    }
    std::optional<Size> size(const Value& object, const char* member) const {
        // An empty result was either absent or already logged by pair(); only the sign is left to
        // check, which keeps it to one log line per member.
        std::optional<Vec2> p = pair(object, member);
        if (!p) return std::nullopt;
        if (p->x < 0.f || p->y < 0.f) {
            bad(member, "[width, height] of sizes 0 or more");
            return std::nullopt;
        }
        return Size(p->x, p->y);
    }
    // [x, y, width, height] of finite numbers, sizes 0 or more.
    std::optional<Rect> rect(const Value& object, const char* member) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        const Value& v = it->value;
        bool ok = v.IsArray() && v.Size() == 4;
        // Once ok is false the loop condition stops before v[i] is touched, so a value that is not
        // a four-element array is never indexed. Only indexes 2 and 3, the sizes, must be 0 or
        // more; x and y may be negative.
        for (rapidjson::SizeType i = 0; ok && i < 4; ++i) ok = finite(v[i]) && (i < 2 || v[i].GetDouble() >= 0.0);
        if (!ok) {
            bad(member, "[x, y, width, height] with sizes 0 or more");
            return std::nullopt;
        }
        auto at = [&](rapidjson::SizeType i) { return static_cast<float>(v[i].GetDouble()); };
        return Rect(at(0), at(1), at(2), at(3));
    }
    // Unlike a colour channel, a number outside 0..255 is held to the nearest end and logged
    // rather than dropped: 300 gives 255, and -5 gives 0. Fractions are rounded, so 127.5 gives
    // 128.
    std::optional<uint8_t> opacity(const Value& object, const char* member) const {
        std::optional<float> v = number(object, member);
        if (!v) return std::nullopt;
        if (*v < 0.f || *v > 255.f) note(formatString("'%s' %g held to 0..255", member, static_cast<double>(*v)));
        return static_cast<uint8_t>(std::lround(std::clamp(*v, 0.f, 255.f)));
    }
    // [r, g, b] or, when alpha is allowed, [r, g, b, a]; channels 0..255.
    std::optional<Color4B> color(const Value& object, const char* member, bool alpha) const {
        auto it = object.FindMember(member);
        if (it == object.MemberEnd()) return std::nullopt;
        const Value& v = it->value;
        // With alpha false, a four-element array is refused as a whole instead of losing its last
        // number.
        const bool sized = v.IsArray() && (v.Size() == 3 || (alpha && v.Size() == 4));
        bool ok = sized;
        // v.Size() is asked only while ok holds, and ok starts out false for anything but an array
        // of an allowed length.
        for (rapidjson::SizeType i = 0; ok && i < v.Size(); ++i)
            ok = finite(v[i]) && v[i].GetDouble() >= 0.0 && v[i].GetDouble() <= 255.0;
        if (!ok) {
            bad(member, alpha ? "[r, g, b] or [r, g, b, a] of 0..255" : "[r, g, b] of 0..255");
            return std::nullopt;
        }
        // The check above has already limited the values to 0..255, so the rounded result fits a
        // byte.
        auto channel = [&](rapidjson::SizeType i) { return static_cast<uint8_t>(std::lround(v[i].GetDouble())); };
        // A colour of three numbers is fully opaque: [255, 128, 0] becomes (255, 128, 0, 255).
        return Color4B(channel(0), channel(1), channel(2), v.Size() == 4 ? channel(3) : 255);
    }
    std::optional<Color3B> color3(const Value& object, const char* member) const {
        std::optional<Color4B> c = color(object, member, false);
        if (!c) return std::nullopt;
        return Color3B(c->r, c->g, c->b);
    }

private:
    static bool finite(const Value& v) { return JsonText::isFloat(v); }

    const std::string& source_;
    std::string where_;
};

// Gives nothing for a word outside the table, which leaves the log line and the fallback to
// readWidget().
std::optional<WidgetDescription::Type> typeNamed(const std::string& name) {
    using Type = WidgetDescription::Type;
    static const std::pair<const char*, Type> kTypes[] = {
        {"Widget", Type::Widget},         {"Panel", Type::Panel},   {"Button", Type::Button},
        {"ImageView", Type::ImageView},   {"AtlasLabel", Type::AtlasLabel}, {"Label", Type::Label},
        {"Slider", Type::Slider},         {"CheckBox", Type::CheckBox}, {"LoadingBar", Type::LoadingBar},
    };
    for (const auto& [word, type] : kTypes)
        if (sameWord(name, word)) return type;
    return std::nullopt;
}

// Declared ahead because readWidget() and readChildren() call each other.
void readWidget(const Value& object, const std::string& source, int depth, WidgetDescription& out);

// Appends the children in file order. An entry that is not an object is logged and leaves no gap,
// so later siblings move up.
void readChildren(const Value& object, const Context& where, int depth, WidgetDescription& out) {
    auto it = object.FindMember("children");
    if (it == object.MemberEnd()) return;
    if (!it->value.IsArray()) {
        where.bad("children", "a list of widgets");
        return;
    }
    // Bounds the recursion. The root has depth 0, so a widget at depth 64 is still read, but its
    // own "children" list is dropped with a log line.
    if (depth >= LayoutParser::kMaxDepth) {
        where.note(formatString("children nested deeper than %d levels are left out", LayoutParser::kMaxDepth));
        return;
    }
    for (const Value& child : it->value.GetArray()) {
        if (!child.IsObject()) {
            where.note("a child that is not an object is skipped");
            continue;
        }
        // The new entry is filled in place. The reference to back() stays valid during the call
        // because the recursion adds only to the new child's own list, not to out.children.
        out.children.emplace_back();
        readWidget(child, where.source(), depth + 1, out.children.back());
    }
}

// Fills out from one JSON object. Members are read whatever the widget's type is; createOfType()
// later picks those that its type uses. An optional left empty means that the file gave no usable
// value, and the built widget then keeps its own default.
void readWidget(const Value& object, const std::string& source, int depth, WidgetDescription& out) {
    const Context anonymous(source, "a widget");
    // The name comes first because later log lines use it to say which widget they mean. A name
    // that is not a string is logged and becomes empty; the widget itself is kept.
    out.name = anonymous.string(object, "name").value_or("");
    const Context where(source, out.name.empty() ? std::string("an unnamed widget")
                                                 : formatString("widget '%s'", out.name.c_str()));
    // Without a known type word, out.type stays as the description was constructed.
    if (std::optional<std::string> type = where.string(object, "type")) {
        if (std::optional<WidgetDescription::Type> known = typeNamed(*type)) {
            out.type = *known;
        } else {
            where.note(formatString("unknown type '%s' read as a plain Widget", type->c_str()));
        }
    }
    out.tag = where.integer(object, "tag");
    out.position = where.pair(object, "position");
    out.size = where.size(object, "size");
    out.anchor = where.pair(object, "anchor");
    out.scale = where.scale(object, "scale");
    out.rotation = where.number(object, "rotation");
    out.visible = where.boolean(object, "visible");
    out.opacity = where.opacity(object, "opacity");
    out.color = where.color3(object, "color");
    out.touchEnabled = where.boolean(object, "touchEnabled");
    out.enabled = where.boolean(object, "enabled");
    out.zOrder = where.integer(object, "zOrder");

    auto pictures = object.FindMember("pictures");
    if (pictures != object.MemberEnd()) {
        if (!pictures->value.IsObject()) {
            where.bad("pictures", "an object of picture paths");
        } else {
            // Role names are not checked here: whatever has a string value is stored under its
            // name. If a role is given twice, the later path replaces the earlier one.
            for (const auto& member : pictures->value.GetObject()) {
                const std::string role(member.name.GetString(), member.name.GetStringLength());
                if (member.value.IsString()) {
                    out.pictures[role] = std::string(member.value.GetString(), member.value.GetStringLength());
                } else {
                    where.note(formatString("picture '%s' must be a path; left out", role.c_str()));
                }
            }
        }
    }

    out.text = where.string(object, "text");
    out.textId = where.string(object, "textId");
    out.font = where.string(object, "font");
    out.fontSize = where.number(object, "fontSize");
    // number() accepts zero and negative values, so they are sorted out here; after the reset the
    // size counts as not given.
    if (out.fontSize && *out.fontSize <= 0.f) {
        where.bad("fontSize", "above 0");
        out.fontSize.reset();
    }
    out.textColor = where.color3(object, "textColor");
    out.textBox = where.rect(object, "textBox");
    out.itemWidth = where.integer(object, "itemWidth");
    out.itemHeight = where.integer(object, "itemHeight");
    // Going through pointers lets both members share one check, and comparing the address tells
    // which name to log.
    for (auto* item : {&out.itemWidth, &out.itemHeight}) {
        if (*item && **item <= 0) {
            where.bad(item == &out.itemWidth ? "itemWidth" : "itemHeight", "above 0");
            item->reset();
        }
    }
    auto start = object.FindMember("startChar");
    if (start != object.MemberEnd()) {
        // The length counts bytes, so a character that takes several bytes in UTF-8 is refused. A
        // string gives the code of its character and a number is the code itself: "0" gives 48,
        // while a bare 0 gives 0.
        if (start->value.IsString() && start->value.GetStringLength() == 1) {
            out.startChar = static_cast<unsigned char>(start->value.GetString()[0]);
        } else if (start->value.IsInt() && start->value.GetInt() >= 0 && start->value.GetInt() <= 255) {
            out.startChar = start->value.GetInt();
        } else {
            where.bad("startChar", "one character or a code 0..255");
        }
    }
    out.percent = where.number(object, "percent");
    // Out of range is held to the nearest end, not dropped: 130 becomes 100.
    if (out.percent && (*out.percent < 0.f || *out.percent > 100.f)) {
        where.note(formatString("'percent' %g held to 0..100", static_cast<double>(*out.percent)));
        out.percent = std::clamp(*out.percent, 0.f, 100.f);
    }
    out.selected = where.boolean(object, "selected");
    // directionRight has three states: true, false, and empty when the word is absent or unknown,
    // in which case the bar's own direction is left alone.
    if (std::optional<std::string> direction = where.string(object, "direction")) {
        if (sameWord(*direction, "left") || sameWord(*direction, "right")) {
            out.directionRight = sameWord(*direction, "right");
        } else {
            where.bad("direction", "\"left\" or \"right\"");
        }
    }
    out.backgroundColor = where.color(object, "backgroundColor", true);
    out.clipping = where.boolean(object, "clipping");
    readChildren(object, where, depth, out);
}

// Takes a word or a number. An empty result lets the caller choose the fallback: Linear for an
// action, the action's easing for a keyframe.
std::optional<LayoutTimeline::Easing> easingFrom(const Value& object, const Context& where) {
    using Easing = LayoutTimeline::Easing;
    auto it = object.FindMember("easing");
    if (it == object.MemberEnd()) return std::nullopt;
    const Value& v = it->value;
    if (v.IsString()) {
        const std::string word(v.GetString(), v.GetStringLength());
        static const std::pair<const char*, Easing> kNames[] = {
            {"none", Easing::Step},        {"step", Easing::Step},      {"linear", Easing::Linear},
            {"easeIn", Easing::EaseIn},    {"easeOut", Easing::EaseOut}, {"easeInOut", Easing::EaseInOut},
        };
        // A word that matches no entry runs out of the loop and reaches the log line at the end,
        // as do values of other kinds. A number written as 2.0 ends up there too, because
        // rapidjson does not count it as an int.
        for (const auto& [name, easing] : kNames)
            if (sameWord(word, name)) return easing;
    } else if (v.IsInt() && v.GetInt() >= -1 && v.GetInt() <= 3) {
        // The numbering of the armature files: -1 none, 0 linear, 1 in, 2 out, 3 in-out.
        static const Easing kNumbered[] = {Easing::Step, Easing::Linear, Easing::EaseIn, Easing::EaseOut,
                                           Easing::EaseInOut};
        // Adding 1 moves -1..3 onto the indexes 0..4: a 2 reads entry 3, EaseOut.
        return kNumbered[v.GetInt() + 1];
    }
    where.bad("easing", "\"none\", \"linear\", \"easeIn\", \"easeOut\" or \"easeInOut\"");
    return std::nullopt;
}

// Gives null only for an action without a usable name, since its name is what tells it from the
// others. An action with no tracks, or with bad ones, still becomes a timeline.
std::shared_ptr<const LayoutTimeline> readAction(const Value& object, const std::string& source) {
    const Context anonymous(source, "an action");
    std::optional<std::string> name = anonymous.string(object, "name");
    if (!name || name->empty()) {
        anonymous.note("an action without a name is skipped");
        return nullptr;
    }
    const Context where(source, formatString("action '%s'", name->c_str()));
    float fps = LayoutTimeline::kDefaultFps;
    if (std::optional<float> given = where.number(object, "fps")) {
        if (*given > 0.f) {
            fps = *given;
        } else {
            where.bad("fps", "above 0");
        }
    }
    // Read before the tracks because each keyframe without a usable easing of its own falls back
    // to it.
    const LayoutTimeline::Easing defaultEasing = easingFrom(object, where).value_or(LayoutTimeline::Easing::Linear);

    std::vector<LayoutTimeline::Track> tracks;
    auto it = object.FindMember("tracks");
    if (it != object.MemberEnd() && !it->value.IsObject()) where.bad("tracks", "an object of keyframe lists");
    if (it != object.MemberEnd() && it->value.IsObject()) {
        // Each member is one track, its name being the name of the widget to move.
        for (const auto& member : it->value.GetObject()) {
            LayoutTimeline::Track track;
            track.widgetName.assign(member.name.GetString(), member.name.GetStringLength());
            const Context trackWhere(source, formatString("action '%s', track '%s'", name->c_str(),
                                                          track.widgetName.c_str()));
            if (!member.value.IsArray()) {
                trackWhere.note("a track must be a list of keyframes; skipped");
                continue;
            }
            for (const Value& key : member.value.GetArray()) {
                // integer() needs an object, so other kinds of entry are sorted out first. A
                // negative frame is skipped like an absent one.
                std::optional<int> frame = key.IsObject() ? trackWhere.integer(key, "frame") : std::nullopt;
                if (!frame || *frame < 0) {
                    trackWhere.note("a keyframe needs an object with a 'frame' of 0 or more; skipped");
                    continue;
                }
                LayoutTimeline::Keyframe k;
                k.frame = *frame;
                k.easing = easingFrom(key, trackWhere).value_or(defaultEasing);
                k.position = trackWhere.pair(key, "position");
                k.scale = trackWhere.scale(key, "scale");
                k.rotation = trackWhere.number(key, "rotation");
                // Read as a byte, so it is held to 0..255 and rounded, then stored as a float like
                // the other values that are blended between keyframes.
                if (std::optional<uint8_t> o = trackWhere.opacity(key, "opacity")) k.opacity = static_cast<float>(*o);
                k.visible = trackWhere.boolean(key, "visible");
                track.keyframes.push_back(k);
            }
            // A track is kept even when none of its keyframes could be used.
            tracks.push_back(std::move(track));
        }
    }
    // Keyframes are passed on in file order; the constructor sorts them, so the file need not.
    return std::make_shared<const LayoutTimeline>(*name, fps, std::move(tracks), source);
}

} // namespace

std::shared_ptr<const LayoutDocument> LayoutParser::parse(const std::string& text, const std::string& source) {
    rapidjson::Document json;
    // Comments and trailing commas are accepted on top of standard JSON.
    if (!JsonText::parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(json, text)) {
        Log::warningOnce(formatString("Layout '%s' is not valid JSON (%s); no layout", source.c_str(),
                                      JsonText::errorText(json).c_str()));
        return nullptr;
    }
    // MemberEnd() is only defined on an object, so test that first.
    const bool hasRoot = json.IsObject() && json.HasMember("root") && json["root"].IsObject();
    // Past this point json is known to be an object, which the lookups of "format", "version" and
    // "actions" below depend on.
    if (!hasRoot) {
        Log::warningOnce(formatString("Layout '%s' has no \"root\" widget object; no layout", source.c_str()));
        return nullptr;
    }
    const Context top(source, "top level");
    // A foreign format name or a version above 1 is only logged; reading goes on, and a file
    // without these members passes quietly.
    if (std::optional<std::string> format = top.string(json, "format"); format && *format != "vorod-layout")
        top.note(formatString("format '%s' is not \"vorod-layout\"; read anyway", format->c_str()));
    if (std::optional<int> version = top.integer(json, "version"); version && *version > 1)
        top.note(formatString("version %d is newer than 1; read anyway", *version));

    auto document = std::make_shared<LayoutDocument>();
    // The root starts at depth 0, from which readChildren() counts its limit.
    readWidget(json["root"], source, 0, document->root);

    auto actions = json.FindMember("actions");
    if (actions != json.MemberEnd() && !actions->value.IsArray()) top.bad("actions", "a list of actions");
    if (actions != json.MemberEnd() && actions->value.IsArray()) {
        for (const Value& action : actions->value.GetArray()) {
            if (!action.IsObject()) {
                top.note("an action that is not an object is skipped");
                continue;
            }
            std::shared_ptr<const LayoutTimeline> timeline = readAction(action, source);
            if (!timeline) continue;
            // The first action of a name wins. Names are compared exactly here, so "Open" and
            // "open" are two actions, unlike type and easing words.
            const bool duplicate = std::any_of(document->actions.begin(), document->actions.end(),
                                               [&](const auto& a) { return a->getName() == timeline->getName(); });
            if (duplicate) {
                top.note(formatString("a second action '%s' is skipped", timeline->getName().c_str()));
                continue;
            }
            document->actions.push_back(std::move(timeline));
        }
    }
    // Handed out as const from here on, so several holders can share one document without changing
    // it for each other.
    return document;
}

} // namespace engine
