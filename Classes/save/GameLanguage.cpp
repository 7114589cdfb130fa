/*
 * Picks the language of the texts by trying the stored choice, then the system's locales, then the
 * catalogue's source language, and switches the catalogue when the result differs. apply() makes
 * that decision from the stored state, and choose() stores a choice and then calls it.
 * setSystemLocales() only remembers its value, so apply() has to run afterwards for it to take
 * effect.
 */
#include "save/GameLanguage.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextCatalog.h"
#include "engine/ui/Widget.h"
#include "save/UserData.h"

namespace {

// A local static is built on first use, so it is ready whatever the order of static
// initialisation.
std::string& systemLocales() {
    static std::string locales;
    return locales;
}

// The first shipped language the colon-separated locales ask for.
std::string firstShipped(const std::string& locales) {
    size_t start = 0;
    while (start <= locales.size()) {
        // After the last colon find() gives npos, which min() cuts to the length. For "xx:de" the
        // parts are 0 to 2 and 3 to 5; start then becomes 6, past the size of 5, and the loop
        // ends.
        const size_t end = std::min(locales.find(':', start), locales.size());
        const std::string code = engine::TextCatalog::getInstance().match(locales.substr(start, end - start));
        if (!code.empty()) return code;
        start = end + 1;
    }
    return "";
}

std::string shippedList() {
    std::string list;
    for (const std::string& code : engine::TextCatalog::getInstance().getLanguages())
        list += (list.empty() ? "" : ", ") + code;
    return list;
}

} // namespace

void GameLanguage::setSystemLocales(const std::string& locales) { systemLocales() = locales; }

const std::string& GameLanguage::getSystemLocales() { return systemLocales(); }

bool GameLanguage::choose(const std::string& language) {
    std::string code;
    if (!language.empty()) {
        code = engine::TextCatalog::getInstance().match(language);
        if (code.empty()) {
            engine::Log::warning(engine::formatString("GameLanguage: no language '%s' is shipped (shipped: %s)",
                                                      language.c_str(), shippedList().c_str()));
            return false;
        }
    }
    // The matched code is stored, not the caller's spelling; an empty request skips the matching
    // and stores an empty code.
    UserData::sharedUserData()->SetLanguage(code);
    apply();
    return true;
}

std::string GameLanguage::getChosen() { return UserData::sharedUserData()->GetLanguage(); }

std::string GameLanguage::getShown() { return engine::TextCatalog::getInstance().getLanguage(); }

std::vector<std::string> GameLanguage::choices() {
    std::vector<std::string> all{""};
    for (const std::string& code : engine::TextCatalog::getInstance().getLanguages()) all.push_back(code);
    return all;
}

// Matching again turns a stored code that is no longer shipped into empty, so nextChoice() can
// find its place in the list.
std::string GameLanguage::getChoice() { return firstShipped(getChosen()); }

std::string GameLanguage::nextChoice() {
    const std::vector<std::string> all = choices();
    const auto current = std::find(all.begin(), all.end(), getChoice());
    // With the choices "", "de" and "en", the one after "en" is "" again.
    if (current == all.end() || current + 1 == all.end()) return all.front();
    return *(current + 1);
}

void GameLanguage::apply() {
    engine::TextCatalog& catalog = engine::TextCatalog::getInstance();
    std::string code = firstShipped(getChosen());
    if (code.empty()) code = firstShipped(systemLocales());
    if (code.empty()) code = engine::TextCatalog::kSourceLanguage;
    // An unchanged language ends here, which spares the running scene a refresh.
    if (code == catalog.getLanguage()) return;
    if (!catalog.setLanguage(code)) return;
    // Reached only once the catalogue has switched, so the widgets are refreshed against the new
    // language.
    engine::Widget::refreshTexts(engine::Director::getInstance().getRunningScene());
}
