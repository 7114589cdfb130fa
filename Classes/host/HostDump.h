#pragma once
#include <rapidjson/document.h>

// The host side of a state dump: the host calls made (method, arguments,
// answer) and the analytics records, oldest first.
class HostDump {
public:
    static rapidjson::Value hostCalls(rapidjson::Document::AllocatorType& allocator);
    static rapidjson::Value analytics(rapidjson::Document::AllocatorType& allocator);
};
