/*
 * Turns numbers into short, stable text by rounding, printing and trimming, and strings into
 * quoted text by escaping them character by character.
 */
#include "tools/assetgen/NumberText.h"
#include <cmath>
#include <cstdio>

namespace assetgen {

std::string NumberText::format(double value) {
    double rounded = std::round(value * 1000.0) / 1000.0;
    // Negative zero compares equal to 0.0, so this swaps in positive zero: -0.0004 rounds to -0
    // and comes out as "0".
    if (rounded == 0.0) rounded = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string NumberText::quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace assetgen
