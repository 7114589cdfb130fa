#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Values for the "{name}" places of a text: ("level", "12").
using TextValues = std::vector<std::pair<std::string, std::string>>;

// The texts the player reads, by stable id, in the chosen language.
//
// They live under the resource root as gettext files, which translators'
// tools read and write: "lang/vorod.pot" holds every id (msgctxt) with its
// English text (msgid); "lang/LINGUAS" lists the shipped translations, one
// code a line ("de", "pt_BR"; "#" starts a comment); each is "lang/CODE.po"
// with the same msgctxt and msgid and the translation in msgstr. A
// translation that is missing, empty, fuzzy, or made for another English text
// (its msgid is not the template's) shows the English text. Everything is
// read through FileUtils, so a folder and an archive serve alike, and read
// again when the resource root changes. Bad files are logged (PoFile) and
// never stop the game: what cannot be read shows in English, or as its id.
class TextCatalog {
public:
    static constexpr const char* kSourceLanguage = "en";
    static constexpr const char* kTemplatePath = "lang/vorod.pot";
    static constexpr const char* kLanguageListPath = "lang/LINGUAS";
    // The id whose text is each language's name in that language.
    static constexpr const char* kLanguageNameId = "language.name";

    static TextCatalog& getInstance();

    // English, then the listed translations in the list's order.
    std::vector<std::string> getLanguages();
    // The shipped language that serves a language code or locale name:
    // "de_AT.UTF-8" and "de" give "de", "pt-PT" gives "pt_BR" (the nearest
    // shipped one), "en_GB" gives "en"; empty for "C", "POSIX", the empty
    // text and languages not shipped.
    std::string match(const std::string& locale);
    // Shows the texts in a shipped language (a code of getLanguages) from
    // now on. False, logged, with the language kept, for any other code.
    bool setLanguage(const std::string& code);
    const std::string& getLanguage();
    // A language's own name ("Deutsch"); the code when it has none.
    std::string nativeName(const std::string& code);
    // Goes up with each change of language, so that a text set earlier can
    // tell that it is stale.
    unsigned getGeneration() const { return generation_; }

    bool has(const std::string& id);
    // Whether a widget given both shows the id's text rather than the plain
    // one: when there is an id and the template knows it, or there is no
    // plain text (files written before texts had ids give only plain ones).
    bool prefersId(const std::string& id, const std::string& plainText);
    // The text of id in the language; the id itself when the template does
    // not know it (logged once).
    std::string text(const std::string& id);
    // The text with each "{name}" replaced by its value; places without a
    // value stay as they are.
    std::string text(const std::string& id, const TextValues& values);
    // The English text of every id, by id.
    const std::map<std::string, std::string>& sourceTexts();

    // Forgets what was read and goes back to English (tests).
    void reset();

private:
    TextCatalog() = default;
    // Reads the template, the list and the language when the resource root
    // is not the one they were read from.
    void ensureRead();
    void readTemplate();
    void readList();
    // The translations of code over the English texts; false when code is
    // not shipped.
    bool readLanguage(const std::string& code);

    std::string root_;
    bool read_ = false;
    std::string language_ = kSourceLanguage;
    std::map<std::string, std::string> english_;
    std::map<std::string, std::string> shown_;
    std::vector<std::string> listed_;
    std::map<std::string, std::string> nativeNames_;
    unsigned generation_ = 0;
};

// A text given by id, as a widget keeps it to show it again in another
// language.
struct TextReference {
    std::string id;
    TextValues values;

    bool isSet() const { return !id.empty(); }
    std::string resolve() const { return TextCatalog::getInstance().text(id, values); }
};

} // namespace engine
