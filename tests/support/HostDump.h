#pragma once
#include <string>

#include <rapidjson/document.h>

#include "support/TempFolder.h"

// Reads what the host binary left behind for the host tests.
namespace hostdump {

inline bool isPng(const std::string& path) {
    return TempFolder::read(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// Simulated time of the first message with this name, or -1 when never posted.
inline double messageTime(const rapidjson::Document& dump, const char* name) {
    if (!dump.IsObject() || !dump.HasMember("messages") || !dump["messages"].IsArray()) return -1;
    for (const auto& message : dump["messages"].GetArray()) {
        if (message.IsObject() && message.HasMember("name") && message["name"] == name) {
            return message.HasMember("time") && message["time"].IsNumber() ? message["time"].GetDouble() : 0.0;
        }
    }
    return -1;
}

// Simulated time of the first sound with this path, or -1 when none played.
inline double soundTime(const rapidjson::Document& dump, const char* path) {
    if (!dump.IsObject() || !dump.HasMember("sounds") || !dump["sounds"].IsArray()) return -1;
    for (const auto& sound : dump["sounds"].GetArray()) {
        if (sound.IsObject() && sound.HasMember("path") && sound["path"] == path) {
            return sound.HasMember("time") && sound["time"].IsNumber() ? sound["time"].GetDouble() : 0.0;
        }
    }
    return -1;
}

// The class of the running scene's first layer ("OneScene", "DizurevevScene", ...).
inline std::string runningScreen(const rapidjson::Document& dump) {
    if (!dump.IsObject() || !dump.HasMember("screen") || !dump["screen"].IsObject()) return "";
    const rapidjson::Value& screen = dump["screen"];
    return screen.HasMember("running") && screen["running"].IsString() ? screen["running"].GetString() : "";
}

// The root scene's flag `name` ("mainMenu", "levelMap", ...); false when the root scene does not run.
inline bool rootShows(const rapidjson::Document& dump, const char* name) {
    if (!dump.IsObject() || !dump.HasMember("screen") || !dump["screen"].IsObject()) return false;
    const rapidjson::Value& screen = dump["screen"];
    if (!screen.HasMember("root") || !screen["root"].IsObject()) return false;
    const rapidjson::Value& root = screen["root"];
    return root.HasMember(name) && root[name].IsBool() && root[name].GetBool();
}

// The first dialog of that class over the running level, or null.
inline const rapidjson::Value* levelDialog(const rapidjson::Document& dump, const char* name) {
    if (!dump.IsObject() || !dump.HasMember("level") || !dump["level"].IsObject()) return nullptr;
    const rapidjson::Value& level = dump["level"];
    if (!level.HasMember("dialogs") || !level["dialogs"].IsArray()) return nullptr;
    for (const auto& entry : level["dialogs"].GetArray()) {
        if (entry.IsObject() && entry.HasMember("dialog") && entry["dialog"] == name) return &entry;
    }
    return nullptr;
}

// How many analytics records of that kind and name the dump holds.
inline int analyticsCount(const rapidjson::Document& dump, const char* kind, const char* name) {
    if (!dump.IsObject() || !dump.HasMember("analytics") || !dump["analytics"].IsArray()) return 0;
    int count = 0;
    for (const auto& record : dump["analytics"].GetArray()) count += record["kind"] == kind && record["name"] == name;
    return count;
}

// The dump's text as written, without its last member "timing": the only
// part that differs between two runs of the same script.
inline std::string readWithoutTiming(const std::string& path) {
    const std::string text = TempFolder::read(path);
    const size_t timing = text.rfind(",\n  \"timing\": {");
    return timing == std::string::npos ? text : text.substr(0, timing) + "\n}\n";
}

inline bool parse(const std::string& path, rapidjson::Document& dump) {
    const std::string text = TempFolder::read(path);
    return !dump.Parse(text.c_str()).HasParseError() && dump.IsObject();
}

} // namespace hostdump
