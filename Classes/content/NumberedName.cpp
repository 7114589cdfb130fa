/*
 * Counts the number slots of a name pattern and fills them, with countSlots vetting each percent
 * sign before fill copies anything.
 */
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
        // Steps over the second character too, so "%%d" is a percent sign and a plain d, not a
        // slot.
        ++i;
    }
    return slots;
}

bool NumberedName::fill(const std::string& pattern, int number, int minSlots, int maxSlots, std::string& out) {
    out.clear();
    const int slots = countSlots(pattern);
    if (slots < 0 || slots < minSlots || slots > maxSlots) return false;
    const std::string digits = std::to_string(number);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%') {
            // Reading i + 1 stays in range because countSlots has refused a trailing '%'.
            out += pattern[i + 1] == 'd' ? digits : std::string("%");
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return true;
}
