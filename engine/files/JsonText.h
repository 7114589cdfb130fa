#pragma once
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace engine {

// The one way engine and game code turn JSON text into a document. The parse
// is always iterative: rapidjson's recursive parser takes a stack frame per
// nesting level, so a file of a hundred thousand "[" would end the process
// instead of failing like any other broken file. A loader asks for extra
// parse flags (comments, numbers as text) through Extra; it cannot drop the
// iterative one.
class JsonText {
public:
    template <unsigned Extra = rapidjson::kParseNoFlags>
    static bool parse(rapidjson::Document& doc, std::string_view text) {
        doc.Parse<rapidjson::kParseIterativeFlag | Extra>(text.data(), text.size());
        return !doc.HasParseError();
    }

    // "<reason> at byte <offset>" for the document's last failed parse.
    static std::string errorText(const rapidjson::Document& doc);

    // A JSON number that a float holds: finite and within the float range.
    // A larger double (3.5e38, 1e308) would become an infinity as a float.
    static bool isFloat(const rapidjson::Value& value);

    // JSON has no spelling for an infinity or NaN, and a writer stops at one,
    // leaving half a document: each such number under value becomes null.
    // Returns how many did.
    static int nullNonFinite(rapidjson::Value& value);
};

} // namespace engine
