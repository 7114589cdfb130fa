/*
 * Formats the parse error that a rapidjson document stores as one line for logs.
 */
#include "engine/files/JsonText.h"

#include <rapidjson/error/en.h>

namespace engine {

std::string JsonText::errorText(const rapidjson::Document& doc) {
    return std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at byte " +
           std::to_string(doc.GetErrorOffset());
}

} // namespace engine
