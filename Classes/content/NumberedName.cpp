#include "content/NumberedName.h"

int NumberedName::countSlots(const std::string& pattern) {
    int slots = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 >= pattern.size()) return -1;
        const char next = pattern[i + 1];
        if (next == 'd') {
            ++slots;
        } else if (next != '%') {
            return -1;
        }
        ++i;
    }
    return slots;
}

namespace {

// The pattern's slots counted and checked beforehand; slot i takes number(i).
template <typename Number>
std::string substitute(const std::string& pattern, const Number& number) {
    std::string out;
    int slot = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%') {
            out += pattern[i + 1] == 'd' ? std::to_string(number(slot++)) : std::string("%");
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

bool NumberedName::fill(const std::string& pattern, int number, int minSlots, int maxSlots, std::string& out) {
    out.clear();
    const int slots = countSlots(pattern);
    if (slots < 0 || slots < minSlots || slots > maxSlots) return false;
    out = substitute(pattern, [number](int) { return number; });
    return true;
}

bool NumberedName::fillInOrder(const std::string& pattern, const std::vector<int>& numbers, std::string& out) {
    out.clear();
    const int slots = countSlots(pattern);
    if (slots < 0 || static_cast<std::size_t>(slots) > numbers.size()) return false;
    out = substitute(pattern, [&numbers](int slot) { return numbers[static_cast<std::size_t>(slot)]; });
    return true;
}
