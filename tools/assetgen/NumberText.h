#pragma once
#include <string>

namespace assetgen {

// Numbers and texts as the generated files write them. Numbers: have at most three decimals, no
// trailing zeros, never "-0", so the text is stable and easy to diff.
class NumberText {
public:
    static std::string format(double value);
    // A JSON string literal of the text.
    static std::string quoted(const std::string& text);
};

} // namespace assetgen
