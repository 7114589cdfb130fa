#pragma once
#include <string>

#include <rapidjson/document.h>

// Typed reads of JSON members for the content loaders. A member that is
// missing reads as zero, false or an empty text; a member of the wrong type
// reads the same way. Callers decide what to log: `where` names the file and
// entry in the log line of the logging variants.
class JsonFields {
public:
    // Parses without recursion, so deeply nested garbage cannot exhaust the
    // stack. False (and one log line naming source) when the text is not JSON.
    static bool parse(const std::string& text, rapidjson::Document& doc, const std::string& source);

    enum class Read { Missing, Ok, WrongType };

    // A JSON integer that fits 32 bits; a fraction, exponent or larger value
    // is the wrong type.
    static Read readInt(const rapidjson::Value& object, const char* key, int& out);
    static Read readText(const rapidjson::Value& object, const char* key, std::string& out);

    // Logging variants for the configuration files.
    static int integer(const rapidjson::Value& object, const char* key, const std::string& where);
    // Any JSON number, as a float.
    static float number(const rapidjson::Value& object, const char* key, const std::string& where);
    // Any JSON number truncated toward zero and clamped to the int range.
    static int truncatedNumber(const rapidjson::Value& object, const char* key, const std::string& where);
    // A required text: missing or not a string is logged and reads empty.
    static std::string text(const rapidjson::Value& object, const char* key, const std::string& where);
    // True only for the JSON literal true.
    static bool flag(const rapidjson::Value& object, const char* key);

    // The member as an array, or null when missing or not an array (the latter
    // logged).
    static const rapidjson::Value* array(const rapidjson::Value& object, const char* key, const std::string& where);
    // The member as an object, or null when missing or not an object (logged).
    static const rapidjson::Value* object(const rapidjson::Value& object, const char* key, const std::string& where);

    // A double to int without undefined behaviour: truncated, clamped, NaN is 0.
    static int clampToInt(double value);

    // value, or lowest when value is below it, with one log line naming
    // where, the key and the value: a number out of its range never changes
    // play silently.
    static int atLeast(int value, int lowest, const std::string& where, const char* key);
};
