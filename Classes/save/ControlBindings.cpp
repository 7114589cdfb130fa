#include "save/ControlBindings.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/files/JsonText.h"

using engine::KeyCode;

namespace {

constexpr KeyCode kReserved[] = {KeyCode::F11, KeyCode::F1, KeyCode::Menu, KeyCode::AppBack};

} // namespace

const std::array<ControlBindings::ActionInfo, ControlBindings::kActionCount>& ControlBindings::actions() {
    static const std::array<ActionInfo, kActionCount> table = {{
        {ControlAction::Left, "left", "Left, aim", {KeyCode::Left, KeyCode::A}},
        {ControlAction::Right, "right", "Right, aim", {KeyCode::Right, KeyCode::D}},
        {ControlAction::Up, "up", "Up", {KeyCode::Up, KeyCode::W}},
        {ControlAction::Down, "down", "Down", {KeyCode::Down, KeyCode::S}},
        {ControlAction::Press, "press", "Fire, press", {KeyCode::Space, KeyCode::Return}},
        {ControlAction::Next, "next", "Swap, next", {KeyCode::Tab, KeyCode::Unknown}},
        {ControlAction::Skill, "skill", "Next skill", {KeyCode::E, KeyCode::Unknown}},
        {ControlAction::Pause, "pause", "Pause", {KeyCode::P, KeyCode::Unknown}},
        {ControlAction::Back, "back", "Back, close", {KeyCode::Escape, KeyCode::Backspace}},
    }};
    return table;
}

const ControlBindings::ActionInfo& ControlBindings::infoOf(ControlAction action) {
    return actions()[static_cast<size_t>(action)];
}

ControlBindings::ControlBindings() {
    for (const ActionInfo& info : actions()) keys_[static_cast<size_t>(info.action)] = info.defaults;
}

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
    if (wanted == KeyCode::Unknown) return std::nullopt;
    for (const ActionInfo& info : actions()) {
        for (KeyCode bound : keys_[static_cast<size_t>(info.action)])
            if (bound == wanted) return info.action;
    }
    return std::nullopt;
}

bool ControlBindings::assign(ControlAction action, int slot, KeyCode key, std::string& refusal) {
    key = canonical(key);
    if (!validSlot(slot)) {
        refusal = "There is no such key slot.";
        return false;
    }
    if (key == KeyCode::Unknown) {
        refusal = "That key cannot be used.";
        return false;
    }
    if (isReserved(key)) {
        refusal = engine::KeyNames::nameOf(key) + " is kept by the game.";
        return false;
    }
    const std::optional<ControlAction> owner = actionOf(key);
    std::array<KeyCode, kSlots>& keys = keys_[static_cast<size_t>(action)];
    if (owner && *owner != action) {
        refusal = engine::KeyNames::nameOf(key) + " is already " + infoOf(*owner).title + ".";
        return false;
    }
    // The same action's other slot gives it up and takes this slot's key.
    for (KeyCode& other : keys)
        if (other == key) other = keys[static_cast<size_t>(slot)];
    keys[static_cast<size_t>(slot)] = key;
    return true;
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
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const std::string id = member->name.GetString();
        for (const ActionInfo& info : actions()) {
            if (id != info.id || !member->value.IsArray()) continue;
            int slot = 0;
            for (const rapidjson::Value& name : member->value.GetArray()) {
                const KeyCode key = name.IsString() ? engine::KeyNames::keyNamed(name.GetString()) : KeyCode::Unknown;
                std::string refusal;
                if (slot >= kSlots) {
                    problem("\"" + id + "\" has more than " + std::to_string(kSlots) + " keys; the rest are left out");
                    break;
                }
                if (name.IsString() && std::string(name.GetString()).empty()) {
                    ++slot;
                } else if (!read.assign(info.action, slot, key, refusal)) {
                    problem("\"" + id + "\": " + (name.IsString() ? name.GetString() : "a key that is no text") +
                            " left out: " + refusal);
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
        for (KeyCode key : keys_[static_cast<size_t>(info.action)])
            names.PushBack(rapidjson::Value(engine::KeyNames::nameOf(key).c_str(), a), a);
        document.AddMember(rapidjson::StringRef(info.id), names, a);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}
