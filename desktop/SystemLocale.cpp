/*
 * Builds a language preference list from environment variables, read through a lookup function
 * that can be swapped for another source.
 */
#include "desktop/SystemLocale.h"

#include <cstdlib>

namespace desktop {

std::string SystemLocale::fromEnvironment() {
    return from([](const char* name) { return std::getenv(name); });
}

std::string SystemLocale::from(const Lookup& lookup) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // The encoding is cut off for this test only, so "C.UTF-8" counts as "C" but is returned
    // whole.
    const std::string plain = locale.substr(0, locale.find('.'));
    if (plain == "C" || plain == "POSIX") return locale;
    const char* languages = lookup("LANGUAGE");
    if (!languages || !*languages) return locale;
    return locale.empty() ? std::string(languages) : std::string(languages) + ":" + locale;
}

} // namespace desktop
