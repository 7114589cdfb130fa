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

inline bool parse(const std::string& path, rapidjson::Document& dump) {
    const std::string text = TempFolder::read(path);
    return !dump.Parse(text.c_str()).HasParseError() && dump.IsObject();
}

} // namespace hostdump
