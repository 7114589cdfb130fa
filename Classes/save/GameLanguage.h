#pragma once
#include <string>
#include <vector>

// The language the game's texts are shown in (engine::TextCatalog): the
// player's choice when there is one (stored, UserData "LANGUAGE"), else the
// first of the system's languages that the game ships, else English. A
// stored choice that is no longer shipped is passed over. Changing the
// language redraws the texts on screen at once.
class GameLanguage {
public:
    // The system's language as the host reads it: a locale name
    // ("de_DE.UTF-8", "pt-BR") or a colon-separated list of them, the
    // preferred first. Kept in memory; followed while nothing is chosen.
    static void setSystemLocales(const std::string& locales);
    static const std::string& getSystemLocales();

    // The player's choice: a shipped language (matched as a locale, so "de_AT"
    // chooses "de"), stored and shown. Empty forgets the choice and follows
    // the system again. False, with a log line and nothing changed, for a
    // language the game does not ship.
    static bool choose(const std::string& language);
    // The stored choice; empty for none.
    static std::string getChosen();
    // The language shown (a code of TextCatalog::getLanguages).
    static std::string getShown();

    // What a player can choose, in the order the settings page steps
    // through it: empty (the system's), then each shipped language.
    static std::vector<std::string> choices();
    // The stored choice as one of choices(): empty when it is none or no
    // longer shipped.
    static std::string getChoice();
    // The choice after getChoice(), after the last the first.
    static std::string nextChoice();

    // Shows the language the rules above give; at launch and after a change.
    static void apply();
};
