#pragma once
#include <string>

namespace assetgen {

// Numbers and texts as the generated JSON files write them. Numbers: at
// most three decimals, no trailing zeros, never "-0", so the text is stable
// and easy to diff. Texts: in double quotes, quotes and backslashes escaped.
class NumberText {
public:
    static std::string format(double value);
    static std::string quoted(const std::string& text);
};

} // namespace assetgen
