#pragma once
#include <functional>
#include <string>

namespace desktop {

// The user's languages as gettext finds them in the environment, for the
// game's language (vorod_set_system_language): the locale is the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; LANGUAGE, a
// colon-separated list of languages in order of preference, comes before it
// unless the locale is "C" or "POSIX" (which ask for the untranslated texts).
class SystemLocale {
public:
    using Lookup = std::function<const char*(const char* name)>;

    // Colon-separated, the preferred first; empty when nothing is set.
    static std::string fromEnvironment();
    static std::string from(const Lookup& lookup);
};

} // namespace desktop
