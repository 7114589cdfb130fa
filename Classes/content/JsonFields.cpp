/*
 * Looks up one named member of a rapidjson value and turns it into a number, text, flag or child
 * value, with a fallback when that fails. readInt and readText return the outcome as a Read value
 * and log nothing; integer and text build on them and add the log line. The other readers do their
 * own lookup because they accept other JSON types. array and object hand back pointers into the
 * caller's document, so these hold only while that document lives unchanged.
 */
#include "content/JsonFields.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/files/JsonText.h"

using engine::Log;

bool JsonFields::parse(const std::string& text, rapidjson::Document& doc, const std::string& source) {
    if (!engine::JsonText::parse(doc, text)) {
        Log::warning(source + ": not JSON (" + engine::JsonText::errorText(doc) + ")");
        return false;
    }
    return true;
}

JsonFields::Read JsonFields::readInt(const rapidjson::Value& object, const char* key, int& out) {
    // Reset before any check, so a caller that ignores the result gets 0 and not a stale value.
    out = 0;
    // rapidjson allows FindMember on objects only; with this test a list or a number reads like an
    // object that lacks the member.
    if (!object.IsObject()) return Read::Missing;
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return Read::Missing;
    // rapidjson marks 1.0 and 1e2 as doubles, so IsInt rejects every number
    // not written as a plain integer.
    if (!it->value.IsInt()) return Read::WrongType;
    out = it->value.GetInt();
    return Read::Ok;
}

JsonFields::Read JsonFields::readText(const rapidjson::Value& object, const char* key, std::string& out) {
    out.clear();
    if (!object.IsObject()) return Read::Missing;
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return Read::Missing;
    if (!it->value.IsString()) return Read::WrongType;
    // Copying by length keeps text after an embedded null character, which a copy from the bare
    // pointer would cut off.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return Read::Ok;
}

int JsonFields::integer(const rapidjson::Value& object, const char* key, const std::string& where) {
    int value = 0;
    // Only the wrong type is logged; a missing member gives 0 silently, so an optional number may
    // be left out.
    if (readInt(object, key, value) == Read::WrongType) {
        Log::warning(where + ": \"" + key + "\" is not a whole number; 0 taken");
    }
    return value;
}

float JsonFields::number(const rapidjson::Value& object, const char* key, const std::string& where) {
    if (!object.IsObject()) return 0.f;
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return 0.f;
    if (!it->value.IsNumber()) {
        Log::warning(where + ": \"" + key + "\" is not a number; 0 taken");
        return 0.f;
    }
    const double value = it->value.GetDouble();
    const double limit = static_cast<double>(std::numeric_limits<float>::max());
    // The clamp comes before the cast because casting a double outside the float range is
    // undefined: 1e39 gives the largest float, about 3.4e38.
    if (value > limit) return std::numeric_limits<float>::max();
    if (value < -limit) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

int JsonFields::truncatedNumber(const rapidjson::Value& object, const char* key, const std::string& where) {
    if (!object.IsObject()) return 0;
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return 0;
    if (!it->value.IsNumber()) {
        Log::warning(where + ": \"" + key + "\" is not a number; 0 taken");
        return 0;
    }
    // Plain integers are returned as they are, the rest goes through a double: 2.9 gives 2, -2.9
    // gives -2 and 3000000000 gives 2147483647.
    if (it->value.IsInt()) return it->value.GetInt();
    return clampToInt(it->value.GetDouble());
}

std::string JsonFields::text(const rapidjson::Value& object, const char* key, const std::string& where) {
    std::string value;
    switch (readText(object, key, value)) {
    case Read::Ok: break;
    case Read::Missing: Log::warning(where + ": text \"" + key + "\" missing; empty text taken"); break;
    case Read::WrongType: Log::warning(where + ": \"" + key + "\" is not a text; empty text taken"); break;
    }
    return value;
}

bool JsonFields::flag(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return false;
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsTrue();
}

const rapidjson::Value* JsonFields::array(const rapidjson::Value& object, const char* key, const std::string& where) {
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return nullptr;
    if (!it->value.IsArray()) {
        Log::warning(where + ": \"" + key + "\" is not a list; taken as empty");
        return nullptr;
    }
    return &it->value;
}

const rapidjson::Value* JsonFields::object(const rapidjson::Value& object, const char* key, const std::string& where) {
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return nullptr;
    if (!it->value.IsObject()) {
        Log::warning(where + ": \"" + key + "\" is not an object; taken as empty");
        return nullptr;
    }
    return &it->value;
}

int JsonFields::atLeast(int value, int lowest, const std::string& where, const char* key) {
    if (value >= lowest) return value;
    Log::warning(where + ": \"" + key + "\" " + std::to_string(value) + " is below " + std::to_string(lowest) + "; " +
                 std::to_string(lowest) + " taken");
    return lowest;
}

int JsonFields::clampToInt(double value) {
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined,
    // so it is taken out first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
