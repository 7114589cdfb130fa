/*
 * Reads a comma-separated list by walking one index through the text, so "1-3,7" becomes 1, 2, 3,
 * 7 in the order written, duplicates included.
 */
#include "LevelList.h"

#include <cctype>

namespace {

bool readNumber(const std::string& text, size_t& at, int& value) {
    const size_t start = at;
    long long number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        number = number * 10 + (text[at] - '0');
        // Tested after each digit, so a long number stops before it can overflow; 1000000 itself
        // still passes.
        if (number > 1000000) return false;
        ++at;
    }
    value = static_cast<int>(number);
    return at > start;
}

} // namespace

bool LevelList::parse(const std::string& text, std::vector<int>& numbers) {
    numbers.clear();
    size_t at = 0;
    while (at < text.size()) {
        int first = 0;
        if (!readNumber(text, at, first)) return false;
        int last = first;
        if (at < text.size() && text[at] == '-') {
            ++at;
            if (!readNumber(text, at, last) || last < first) return false;
        }
        for (int n = first; n <= last; ++n) numbers.push_back(n);
        if (at < text.size()) {
            if (text[at] != ',') return false;
            ++at;
            // A comma needs another number after it; without this test "1," would end the loop as
            // a success.
            if (at == text.size()) return false;
        }
    }
    return !numbers.empty();
}
