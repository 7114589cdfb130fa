#pragma once
#include <string>

namespace assetgen {

// Numbers as the generated files write them: at most three decimals, no
// trailing zeros, never "-0", so the text is stable and easy to diff.
class NumberText {
public:
    static std::string format(double value);
    // A JSON string: quotes and backslashes escaped.
    static std::string quoted(const std::string& text);
};

} // namespace assetgen
