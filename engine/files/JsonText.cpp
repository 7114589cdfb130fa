/*
 * Helpers around a rapidjson document: wording a parse error, testing that a number fits a float,
 * and replacing numbers that JSON cannot express.
 */
#include "engine/files/JsonText.h"

#include <rapidjson/error/en.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

std::string JsonText::errorText(const rapidjson::Document& doc) {
    return std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at byte " +
           std::to_string(doc.GetErrorOffset());
}

bool JsonText::isFloat(const rapidjson::Value& value) {
    // IsNumber comes first because GetDouble may only be called on a number. NaN fails the
    // comparison, so it is turned down along with the infinities.
    return value.IsNumber() && std::fabs(value.GetDouble()) <= std::numeric_limits<float>::max();
}

int JsonText::nullNonFinite(rapidjson::Value& value) {
    int replaced = 0;
    // A list of what is left to look at, not recursion: the tree may be deep.
    std::vector<rapidjson::Value*> left{&value};
    while (!left.empty()) {
        rapidjson::Value* v = left.back();
        left.pop_back();
        // Integers are not IsDouble and are finite anyway. SetNull changes a value in place and no
        // array or object is resized, so the pointers still in the list stay valid.
        if (v->IsDouble() && !std::isfinite(v->GetDouble())) {
            v->SetNull();
            ++replaced;
        } else if (v->IsArray()) {
            for (rapidjson::Value& element : v->GetArray()) left.push_back(&element);
        } else if (v->IsObject()) {
            for (auto& member : v->GetObject()) left.push_back(&member.value);
        }
    }
    return replaced;
}

} // namespace engine
