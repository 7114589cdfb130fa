/*
 * Copies the recorded host calls and analytics records into RapidJSON arrays, walking each deque
 * from its front so that the order is kept. Strings are copied into the caller's allocator, so the
 * result no longer depends on the records, but it must not outlive that allocator.
 */
#include "host/HostDump.h"

#include "host/HostBridge.h"
#include "host/MobClickCpp.h"

namespace {

// Passing the size keeps text with an embedded zero byte whole, and passing the allocator makes
// RapidJSON copy the characters instead of pointing at them.
rapidjson::Value text(const std::string& value, rapidjson::Document::AllocatorType& allocator) {
    return rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator);
}

} // namespace

rapidjson::Value HostDump::hostCalls(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value calls(rapidjson::kArrayType);
    for (const HostBridge::CallRecord& call : HostBridge::getInstance().calls()) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("class", text(call.method.className, allocator), allocator);
        entry.AddMember("method", text(call.method.name, allocator), allocator);
        entry.AddMember("signature", text(call.method.signature, allocator), allocator);
        rapidjson::Value arguments(rapidjson::kArrayType);
        for (const HostArgument& argument : call.arguments) {
            if (const int* i = std::get_if<int>(&argument)) {
                arguments.PushBack(*i, allocator);
            } else if (const float* f = std::get_if<float>(&argument)) {
                // Widening keeps the float's stored value: 0.1f becomes about 0.10000000149, so
                // the dump can show more digits than the caller wrote.
                arguments.PushBack(static_cast<double>(*f), allocator);
            } else {
                arguments.PushBack(text(std::get<std::string>(argument), allocator), allocator);
            }
        }
        // RapidJSON moves the value in and leaves arguments null, so the array has to be filled
        // before this line.
        entry.AddMember("arguments", arguments, allocator);
        entry.AddMember("found", call.found, allocator);
        entry.AddMember("answer", call.answer, allocator);
        entry.AddMember("time", call.time, allocator);
        calls.PushBack(entry, allocator);
    }
    return calls;
}

rapidjson::Value HostDump::analytics(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value records(rapidjson::kArrayType);
    for (const umeng::MobClickCpp::Record& record : umeng::MobClickCpp::records()) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("kind", text(record.kind, allocator), allocator);
        entry.AddMember("name", text(record.name, allocator), allocator);
        entry.AddMember("label", text(record.label, allocator), allocator);
        entry.AddMember("value", record.value, allocator);
        entry.AddMember("time", record.time, allocator);
        records.PushBack(entry, allocator);
    }
    return records;
}
