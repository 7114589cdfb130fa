#pragma once
#include <rapidjson/document.h>

// The "screen" member of the state dump: what the running scene shows (its
// first layer's class), the root scene's screens when the root runs, the
// level buttons in view, and every open dialog or screen layout with its
// buttons that can be pressed now.
class ScreenDump {
public:
    static rapidjson::Value describe(rapidjson::Document::AllocatorType& allocator);
};
