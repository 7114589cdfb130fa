/*
 * Holds two key slots for each action and keeps a key from standing for two actions at once. Keys
 * are brought to one canonical form before they are compared or stored. New keys go in through
 * assign(), so names read by parse() meet the same refusals as a key bound by any other caller.
 * The table from actions() gives the ids, the defaults and the order that loading, saving and
 * lookup share, and toText() writes the object that parse() reads.
 */
#include "save/ControlBindings.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/files/JsonText.h"

using engine::KeyCode;

namespace {

// Compared with the canonical key, so entries must be canonical themselves: KeypadEnter listed
// here would never match.
constexpr KeyCode kReserved[] = {KeyCode::F11, KeyCode::F1, KeyCode::Menu, KeyCode::AppBack};

} // namespace

// Rows must stand in the order of the enum, because infoOf() uses the action's number as the row:
// Skill is 6 and sits in row 6. A new action needs its row at the same position and a larger
// kActionCount.
const std::array<ControlBindings::ActionInfo, ControlBindings::kActionCount>& ControlBindings::actions() {
    static const std::array<ActionInfo, kActionCount> table = {{
        {ControlAction::Left, "left", "controls.action.left", {KeyCode::Left, KeyCode::A}},
        {ControlAction::Right, "right", "controls.action.right", {KeyCode::Right, KeyCode::D}},
        {ControlAction::Up, "up", "controls.action.up", {KeyCode::Up, KeyCode::W}},
        {ControlAction::Down, "down", "controls.action.down", {KeyCode::Down, KeyCode::S}},
        {ControlAction::Press, "press", "controls.action.press", {KeyCode::Space, KeyCode::Return}},
        {ControlAction::Next, "next", "controls.action.next", {KeyCode::Tab, KeyCode::Unknown}},
        {ControlAction::Skill, "skill", "controls.action.skill", {KeyCode::E, KeyCode::Unknown}},
        {ControlAction::Pause, "pause", "controls.action.pause", {KeyCode::P, KeyCode::Unknown}},
        {ControlAction::Back, "back", "controls.action.back", {KeyCode::Escape, KeyCode::Backspace}},
    }};
    return table;
}

const ControlBindings::ActionInfo& ControlBindings::infoOf(ControlAction action) {
    return actions()[static_cast<size_t>(action)];
}

// The defaults are copied without assign()'s checks, so the table itself has to list canonical,
// unreserved keys, each under one action only.
ControlBindings::ControlBindings() {
    for (const ActionInfo& info : actions()) keys_[static_cast<size_t>(info.action)] = info.defaults;
}

// Folding both Enter keys into one keeps them from being bound to different actions.
KeyCode ControlBindings::canonical(KeyCode key) { return key == KeyCode::KeypadEnter ? KeyCode::Return : key; }

bool ControlBindings::isReserved(KeyCode key) {
    for (KeyCode reserved : kReserved)
        if (canonical(key) == reserved) return true;
    return false;
}

KeyCode ControlBindings::keyOf(ControlAction action, int slot) const {
    return validSlot(slot) ? keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)] : KeyCode::Unknown;
}

std::optional<ControlAction> ControlBindings::actionOf(KeyCode key) const {
    const KeyCode wanted = canonical(key);
    // Empty slots hold Unknown too. Without this return an unknown key would match the first empty
    // slot, which with the default keys belongs to Next.
    if (wanted == KeyCode::Unknown) return std::nullopt;
    for (const ActionInfo& info : actions()) {
        for (KeyCode bound : keys_[static_cast<size_t>(info.action)])
            if (bound == wanted) return info.action;
    }
    return std::nullopt;
}

ControlBindings::Binding ControlBindings::assign(ControlAction action, int slot, KeyCode key) {
    key = canonical(key);
    // All refusals come before the first write, so a refused key leaves the table as it was.
    if (!validSlot(slot)) return {Refusal::NoSlot};
    if (key == KeyCode::Unknown) return {Refusal::Unusable};
    if (isReserved(key)) return {Refusal::Reserved};
    const std::optional<ControlAction> owner = actionOf(key);
    // A key owned by the same action passes, which lets it move between that action's slots.
    if (owner && *owner != action) return {Refusal::Taken, *owner};
    // The same action's other slot gives it up and takes this slot's key.
    std::array<KeyCode, kSlots>& keys = keys_[static_cast<size_t>(action)];
    // With Left holding {Left, A}, putting A in slot 0 first turns slot 1 into Left and then slot
    // 0 into A, giving {A, Left}. The key never ends up in both slots.
    for (KeyCode& other : keys)
        if (other == key) other = keys[static_cast<size_t>(slot)];
    keys[static_cast<size_t>(slot)] = key;
    return {};
}

std::string ControlBindings::describe(const Binding& binding, KeyCode key) {
    const std::string name = engine::KeyNames::nameOf(key);
    switch (binding.refusal) {
    case Refusal::None: return name + " is bound";
    case Refusal::NoSlot: return "there is no such key slot";
    case Refusal::Unusable: return "that key cannot be used";
    case Refusal::Reserved: return name + " is kept by the game";
    case Refusal::Taken: return name + " is already \"" + infoOf(binding.owner).id + "\"";
    }
    return "";
}

ControlBindings ControlBindings::parse(const std::string& text, std::vector<std::string>* problems) {
    const auto problem = [problems](const std::string& line) {
        if (problems) problems->push_back(line);
    };
    ControlBindings bindings;
    rapidjson::Document document;
    if (!engine::JsonText::parse(document, text) || !document.IsObject()) {
        problem("the key table is no JSON object; the default keys are used");
        return bindings;
    }
    // Each listed action starts empty and takes its keys in order.
    ControlBindings read = bindings;
    // Every listed action is emptied before any key is assigned. In {"up":["A"],"left":["Q"]} A is
    // a default of Left, so a single pass would refuse it to Up as taken.
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const std::string id = member->name.GetString();
        const ActionInfo* info = nullptr;
        for (const ActionInfo& candidate : actions())
            if (id == candidate.id) info = &candidate;
        if (!info) {
            problem("no action \"" + id + "\"");
            continue;
        }
        if (!member->value.IsArray()) {
            problem("\"" + id + "\" is no list of keys; it keeps its default keys");
            continue;
        }
        read.keys_[static_cast<size_t>(info->action)].fill(KeyCode::Unknown);
    }
    // Keys go in by the order of the text, so of two listed actions naming the same key the
    // earlier one gets it. An unlisted action holds on to its defaults: {"up":["A"]} alone leaves
    // A with Left and Up without keys.
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const std::string id = member->name.GetString();
        for (const ActionInfo& info : actions()) {
            // Unknown ids and values that are no list were reported by the first pass and are
            // passed over silently here.
            if (id != info.id || !member->value.IsArray()) continue;
            int slot = 0;
            for (const rapidjson::Value& name : member->value.GetArray()) {
                // An entry that is no text becomes Unknown, so assign() refuses it and it is
                // reported like any other refused key.
                const KeyCode key = name.IsString() ? engine::KeyNames::keyNamed(name.GetString()) : KeyCode::Unknown;
                if (slot >= kSlots) {
                    problem("\"" + id + "\" has more than " + std::to_string(kSlots) + " keys; the rest are left out");
                    break;
                }
                // An empty name uses up its slot without binding anything, while a refused name
                // does not: ["F11","Q"] puts Q in slot 0.
                if (name.IsString() && std::string(name.GetString()).empty()) {
                    ++slot;
                } else if (const Binding binding = read.assign(info.action, slot, key); !binding.bound()) {
                    problem("\"" + id + "\": " + (name.IsString() ? name.GetString() : "a key that is no text") +
                            " left out: " + describe(binding, key));
                } else {
                    ++slot;
                }
            }
        }
    }
    return read;
}

std::string ControlBindings::toText() const {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& a = document.GetAllocator();
    for (const ActionInfo& info : actions()) {
        rapidjson::Value names(rapidjson::kArrayType);
        // The names are copied into the document's allocator, because the string nameOf() returns
        // is gone after the statement.
        for (KeyCode key : keys_[static_cast<size_t>(info.action)])
            names.PushBack(rapidjson::Value(engine::KeyNames::nameOf(key).c_str(), a), a);
        // The ids are string literals that outlive the document, so they are referenced without a
        // copy. AddMember moves the array out of names.
        document.AddMember(rapidjson::StringRef(info.id), names, a);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}
