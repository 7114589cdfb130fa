/*
 * Turns a JSON list of timed events into closures that replay them on a GameInput. parse reads an
 * entry's type and frame, finds its row in kEventKinds and lets that row's reader check the fields
 * through a FieldReader and store a deliver closure in the event. The first fault stops the whole
 * parse, so no half-read script is kept. The finished list is sorted by frame and walked once by
 * deliverFrame, with next_ marking the first event still to go; a new parse or loadFile starts it
 * over.
 */
#include "desktop/InputScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include <SDL.h>
#include <rapidjson/document.h>

#include "Classes/app/VorodApi.h"
#include "engine/files/JsonText.h"

namespace desktop {

namespace {

using Choices = std::vector<std::pair<const char*, int>>;

// Reads the members of one event; the first fault becomes the error text.
class FieldReader {
public:
    FieldReader(const rapidjson::Value& event, size_t index, std::string type, std::filesystem::path folder = {})
        : event_(event), index_(index), type_(std::move(type)), folder_(std::move(folder)) {}

    // A missing member takes *fallback when one is given and is a fault otherwise. The value is
    // read as 64 bits and checked against minimum and INT_MAX, so the narrowing cast can't change
    // it: 3000000000 is refused, not wrapped. 3.0 is refused too, since RapidJSON holds it as a
    // double.
    bool integer(const char* name, int minimum, int& out, const int* fallback = nullptr) {
        const rapidjson::Value* value = member(name, fallback != nullptr);
        if (value == nullptr) {
            if (fallback == nullptr) return false;
            out = *fallback;
            return true;
        }
        if (!value->IsInt64() || value->GetInt64() < minimum || value->GetInt64() > INT_MAX) {
            return fail(name, "expected a whole number, " + std::to_string(minimum) + " or more");
        }
        out = static_cast<int>(value->GetInt64());
        return true;
    }

    bool number(const char* name, float& out) {
        const rapidjson::Value* value = member(name, false);
        if (value == nullptr) return false;
        // Finiteness is tested after the cast to float: 1e39 is a fine double but too large for a
        // float, and is refused here rather than passed on as infinity.
        if (!value->IsNumber() || !std::isfinite(static_cast<float>(value->GetDouble()))) {
            return fail(name, "expected a number");
        }
        out = static_cast<float>(value->GetDouble());
        return true;
    }

    bool text(const char* name, std::string& out) {
        const rapidjson::Value* value = member(name, false);
        if (value == nullptr) return false;
        if (!value->IsString() || value->GetStringLength() == 0) return fail(name, "expected a non-empty string");
        out.assign(value->GetString(), value->GetStringLength());
        return true;
    }

    // A file inside the script's folder, as a path from there: a script
    // handed over with a bug report may not write anywhere else.
    bool pathInFolder(const char* name, std::string& out) {
        if (!text(name, out)) return false;
        const std::filesystem::path path(out);
        if (path.is_absolute()) return fail(name, "an absolute path is refused; paths are relative to the script's folder");
        for (const std::filesystem::path& part : path) {
            // Whole parts are compared, so "shots/../a.png" is refused while "a..b.png" passes.
            if (part == "..") return fail(name, "\"..\" is refused; a path may not leave the script's folder");
        }
        // Folder "runs" and path "a.png" are joined to runs/a.png; with an empty folder the path
        // stays relative to the working directory.
        out = (folder_ / path).string();
        return true;
    }

    // An optional true/false member: left empty when missing.
    bool flag(const char* name, std::optional<bool>& out) {
        const rapidjson::Value* value = member(name, true);
        // Missing is success here; callers tell "not given" from a given false by looking at the
        // optional.
        if (value == nullptr) return true;
        if (!value->IsBool()) return fail(name, "expected true or false");
        out = value->GetBool();
        return true;
    }

    // Words are matched exactly, case included. out is written only on a match, so a caller's
    // default survives a failure. Another value, string or not, gets an error that lists the
    // accepted words, such as "press", "down", "up".
    bool choice(const char* name, const Choices& choices, int& out) {
        const rapidjson::Value* value = member(name, false);
        if (value == nullptr) return false;
        if (value->IsString()) {
            for (const auto& [word, code] : choices) {
                if (std::string(word) == value->GetString()) {
                    out = code;
                    return true;
                }
            }
        }
        std::string list;
        for (const auto& choiceEntry : choices) {
            list += (list.empty() ? "\"" : ", \"") + std::string(choiceEntry.first) + "\"";
        }
        return fail(name, "expected one of " + list);
    }

    // Returns false in every case so that readers can end with return fail(...). Only the first
    // call writes the text: a touch without x as the third entry gives event 2 ("touch"): field
    // "x": missing, with the index counted from 0.
    bool fail(const char* name, const std::string& reason) {
        if (error_.empty()) {
            error_ = "event " + std::to_string(index_) + (type_.empty() ? "" : " (\"" + type_ + "\")") +
                     ": field \"" + name + "\": " + reason;
        }
        return false;
    }

    const std::string& error() const { return error_; }
    bool has(const char* name) const { return event_.HasMember(name); }

private:
    const rapidjson::Value* member(const char* name, bool optional) {
        const auto found = event_.FindMember(name);
        if (found == event_.MemberEnd()) {
            if (!optional) fail(name, "missing");
            return nullptr;
        }
        return &found->value;
    }

    const rapidjson::Value& event_;
    size_t index_;
    std::string type_;
    std::filesystem::path folder_;
    std::string error_;
};

// Phase, x and y are required; id falls back to 0. The || chain stops at the first bad field. The
// closure captures by value because it runs after the reader and these locals are gone; the other
// readers do the same.
bool readTouch(FieldReader& reader, ScriptEvent& event) {
    static const Choices phases = {{"began", VOROD_TOUCH_BEGAN},
                                   {"moved", VOROD_TOUCH_MOVED},
                                   {"ended", VOROD_TOUCH_ENDED},
                                   {"cancelled", VOROD_TOUCH_CANCELLED}};
    const int defaultId = 0;
    int phase = 0;
    int id = 0;
    float x = 0;
    float y = 0;
    if (!reader.choice("phase", phases, phase) || !reader.number("x", x) || !reader.number("y", y) ||
        !reader.integer("id", 0, id, &defaultId)) {
        return false;
    }
    event.deliver = [=](GameInput& input) {
        input.touch(phase, id, x, y);
        return true;
    };
    return true;
}

// Down, up, or both at once (a press).
enum class Phase { Press, Down, Up };

bool readPhase(FieldReader& reader, Phase& phase) {
    static const Choices phases = {{"press", static_cast<int>(Phase::Press)},
                                   {"down", static_cast<int>(Phase::Down)},
                                   {"up", static_cast<int>(Phase::Up)}};
    int code = static_cast<int>(Phase::Press);
    if (reader.has("phase") && !reader.choice("phase", phases, code)) return false;
    phase = static_cast<Phase>(code);
    return true;
}

// "back" and "menu" are the phone's keys; any other text names a keyboard
// key as SDL names it ("Left", "Space", "Escape"), which the game reads
// through the player's key table.
bool readKey(FieldReader& reader, ScriptEvent& event) {
    static const Choices phoneKeys = {{"back", VOROD_KEY_BACK}, {"menu", VOROD_KEY_MENU}};
    std::string name;
    if (!reader.text("key", name)) return false;
    // These two words are compared before SDL is asked, so they never reach SDL_GetKeyFromName.
    // They go out as one key call with no phase or modifiers.
    for (const auto& [word, code] : phoneKeys) {
        if (name != word) continue;
        const int key = code;
        event.deliver = [=](GameInput& input) {
            input.key(key);
            return true;
        };
        return true;
    }
    const SDL_Keycode keyCode = SDL_GetKeyFromName(name.c_str());
    if (keyCode == SDLK_UNKNOWN) {
        return reader.fail("key", "\"" + name + "\" is no key (\"back\", \"menu\", or a key name such as \"Left\", \"Space\", \"Return\")");
    }
    Phase phase = Phase::Press;
    std::optional<bool> shift;
    if (!readPhase(reader, phase) || !reader.flag("shift", shift)) return false;
    const int modifiers = shift.value_or(false) ? VOROD_MOD_SHIFT : 0;
    event.deliver = [=](GameInput& input) {
        // A press passes both tests and sends down, then up, within one frame; Down skips the
        // second line and Up the first.
        if (phase != Phase::Up) input.keyDown(keyCode, modifiers);
        if (phase != Phase::Down) input.keyUp(keyCode);
        return true;
    };
    return true;
}

// A button ("a", "start", "dpleft", as SDL names them) or an axis ("leftx",
// "lefty", ...) with its value.
bool readPad(FieldReader& reader, ScriptEvent& event) {
    std::string name;
    if (reader.has("axis")) {
        float value = 0.f;
        if (!reader.text("axis", name) || !reader.number("value", value)) return false;
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis == SDL_CONTROLLER_AXIS_INVALID) {
            return reader.fail("axis", "\"" + name + "\" is no pad axis (\"leftx\", \"lefty\", \"rightx\", \"righty\", \"lefttrigger\", \"righttrigger\")");
        }
        if (value < -1.f || value > 1.f) return reader.fail("value", "expected a number from -1 to 1");
        event.deliver = [=](GameInput& input) {
            input.padAxis(axis, value);
            return true;
        };
        return true;
    }
    if (!reader.has("button")) return reader.fail("button", "a pad event needs \"button\" or \"axis\"");
    if (!reader.text("button", name)) return false;
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    // Buttons from SDL_CONTROLLER_BUTTON_MISC1 on are refused along with unknown names, so only
    // those before it in SDL's list get through.
    if (button == SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MISC1) {
        return reader.fail("button", "\"" + name + "\" is no pad button (\"a\", \"b\", \"x\", \"y\", \"start\", \"back\", \"dpup\", \"dpdown\", \"dpleft\", \"dpright\", \"leftshoulder\", \"rightshoulder\", ...)");
    }
    Phase phase = Phase::Press;
    if (!readPhase(reader, phase)) return false;
    event.deliver = [=](GameInput& input) {
        if (phase != Phase::Up) input.padButton(button, true);
        if (phase != Phase::Down) input.padButton(button, false);
        return true;
    };
    return true;
}

bool readApp(FieldReader& reader, ScriptEvent& event) {
    static const Choices events = {{"background", VOROD_APP_BACKGROUND},
                                   {"foreground", VOROD_APP_FOREGROUND},
                                   {"lowMemory", VOROD_APP_LOW_MEMORY}};
    int appEvent = 0;
    if (!reader.choice("event", events, appEvent)) return false;
    event.deliver = [=](GameInput& input) {
        input.appEvent(appEvent);
        return true;
    };
    return true;
}

bool readScreenshot(FieldReader& reader, ScriptEvent& event) {
    std::string path;
    if (!reader.pathInFolder("path", path)) return false;
    // Copied out because the event itself is moved into the list later; the frame is already set,
    // since parse reads it before it calls the reader.
    const int frame = event.frame;
    event.deliver = [=](GameInput& input) {
        if (input.screenshot(path)) return true;
        std::fprintf(stderr, "vorod: screenshot at frame %d to %s failed\n", frame, path.c_str());
        return false;
    };
    return true;
}

bool readCoinsReward(FieldReader& reader, ScriptEvent& event) {
    int coins = 0;
    // INT_MIN as the minimum lets zero and negative amounts through.
    if (!reader.integer("coins", INT_MIN, coins)) return false;
    event.deliver = [=](GameInput& input) {
        input.hostCoinsReward(coins);
        return true;
    };
    return true;
}

bool readPurchase(FieldReader& reader, ScriptEvent& event) {
    std::string product;
    if (!reader.text("product", product)) return false;
    event.deliver = [=](GameInput& input) {
        input.hostPurchase(product);
        return true;
    };
    return true;
}

bool readHostState(FieldReader& reader, ScriptEvent& event) {
    HostState state;
    if (!reader.flag("videoReady", state.videoReady) || !reader.flag("offerWall", state.offerWall) ||
        !reader.flag("nativeAds", state.nativeAds)) {
        return false;
    }
    // Tests whether each optional holds a value, not the value itself: {"videoReady": false} is
    // enough, while an event with none of the three would change nothing and is refused.
    if (!state.videoReady && !state.offerWall && !state.nativeAds) {
        return reader.fail("videoReady", "a host state needs at least one of videoReady, offerWall, nativeAds");
    }
    event.deliver = [=](GameInput& input) {
        input.hostState(state);
        return true;
    };
    return true;
}

// Names what it taps: "widget" (a widget's or node's name) or "tag".
bool readTap(FieldReader& reader, ScriptEvent& event) {
    std::string name;
    int tag = -1;
    // A widget name takes precedence over a tag. The side not used keeps its start value: tag -1
    // with a name, an empty name with a tag.
    if (reader.has("widget")) {
        if (!reader.text("widget", name)) return false;
    } else if (!reader.integer("tag", INT_MIN, tag)) {
        return reader.fail("widget", "a tap needs \"widget\" (a name) or \"tag\" (a whole number)");
    }
    const int frame = event.frame;
    event.deliver = [=](GameInput& input) {
        if (!input.tap(name, tag)) {
            std::fprintf(stderr, "vorod: tap at frame %d: nothing shown is %s\n", frame,
                         name.empty() ? ("tagged " + std::to_string(tag)).c_str() : ("named " + name).c_str());
        }
        // A tap that finds nothing is reported, not a failed run.
        return true;
    };
    return true;
}

// One row: the script's word for a type and the function that checks its fields. A reader must
// record a fault before it returns false, as parse takes its error text from there.
struct EventKind {
    const char* type;
    bool (*read)(FieldReader& reader, ScriptEvent& event);
};

// Row order is the order knownTypes returns and the "known" list in the error shows. Type words
// must be unique: the lookup in parse doesn't stop at the first match.
constexpr EventKind kEventKinds[] = {
    {"touch", readTouch},
    {"key", readKey},
    {"pad", readPad},
    {"app", readApp},
    {"screenshot", readScreenshot},
    {"coins_reward", readCoinsReward},
    {"purchase", readPurchase},
    {"host_state", readHostState},
    {"tap", readTap},
};

} // namespace

std::vector<std::string> InputScript::knownTypes() {
    std::vector<std::string> types;
    for (const EventKind& kind : kEventKinds) types.emplace_back(kind.type);
    return types;
}

bool InputScript::parse(const std::string& text, std::string& error, const std::string& folder) {
    // Cleared before anything can fail, so each false return leaves an empty script with next_ at
    // 0.
    events_.clear();
    next_ = 0;

    rapidjson::Document document;
    if (!engine::JsonText::parse(document, text)) {
        error = "not valid JSON: " + engine::JsonText::errorText(document);
        return false;
    }
    if (!document.IsArray()) {
        error = "a script is a JSON list of events";
        return false;
    }

    std::vector<ScriptEvent> events;
    for (rapidjson::SizeType index = 0; index < document.Size(); ++index) {
        const rapidjson::Value& value = document[index];
        if (!value.IsObject()) {
            error = "event " + std::to_string(index) + ": expected an object";
            return false;
        }
        ScriptEvent event;
        {
            // The type isn't known yet, so this reader gets an empty one and its errors name just
            // the index. Type is read before frame, so an event missing both reports the type.
            FieldReader header(value, index, "");
            if (!header.text("type", event.type) || !header.integer("frame", 0, event.frame)) {
                error = header.error();
                return false;
            }
        }
        const EventKind* kind = nullptr;
        for (const EventKind& candidate : kEventKinds) {
            if (event.type == candidate.type) kind = &candidate;
        }
        if (kind == nullptr) {
            std::string known;
            for (const std::string& type : knownTypes()) known += (known.empty() ? "" : ", ") + type;
            error = "event " + std::to_string(index) + ": field \"type\": unknown event type \"" + event.type +
                    "\" (known: " + known + ")";
            return false;
        }
        FieldReader reader(value, index, event.type, folder);
        if (!kind->read(reader, event)) {
            error = reader.error();
            return false;
        }
        events.push_back(std::move(event));
    }

    // Stable so that events of the same frame keep script order: frames 10, 5, 10 become 5, then
    // the first 10, then the last. deliverFrame and lastFrame both rely on this order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    events_ = std::move(events);
    return true;
}

bool InputScript::loadFile(const std::string& path, std::string& error) {
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    // A folder can open as a stream on some systems, hence the regular-file test; the error_code
    // form reports trouble as false instead of throwing. parse isn't reached on this path, so the
    // old script is cleared here.
    if (!std::filesystem::is_regular_file(path, ignored) || !file) {
        events_.clear();
        next_ = 0;
        error = "cannot read the file";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The script's own folder becomes the base for its paths: runs/tap.json gives runs, a bare
    // tap.json gives an empty folder.
    return parse(text, error, std::filesystem::path(path).parent_path().string());
}

bool InputScript::deliverFrame(int frame, GameInput& input) {
    bool allDelivered = true;
    // Takes everything due up to frame, so events of skipped frames go out late rather than not at
    // all. With events at 5, 10 and 10, a first call with 10 delivers all three.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // next_ moves on before the call, so a failed event is not tried again and the rest still
        // go out.
        const ScriptEvent& event = events_[next_++];
        if (!event.deliver(input)) allDelivered = false;
    }
    return allDelivered;
}

} // namespace desktop
