/*
 * Checks which environment variables decide the language list: LC_ALL wins over LC_MESSAGES and
 * that over LANG, and an empty LC_ALL counts as unset. Each table row is an environment of its
 * own, handed over through a lookup function, so the machine's real settings play no part.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "desktop/SystemLocale.h"

// The system's languages, read as gettext reads them.
TEST(SystemLocale, ReadsTheLocaleAndThePreferredLanguagesAsGettextDoes) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* locales;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es_ES.UTF-8"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "pt_BR"}}, "pt_BR"},
        {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, "de_DE"},
        // LANGUAGE comes first, unless the locale asks for the untranslated texts.
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:es"}}, "pt_BR:es:de_DE.UTF-8"},
        {{{"LANGUAGE", "es"}}, "es"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, "C.UTF-8"},
        {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "es"}}, "POSIX"},
    };
    for (const Case& c : cases) {
        // Null stands for an unset variable, as with getenv, which keeps it apart from an empty
        // one. The pointer leads into the row's map, which outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(desktop::SystemLocale::from(lookup), c.locales) << c.locales;
    }
}
