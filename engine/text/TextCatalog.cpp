/*
 * Looks up texts by id in the chosen language, with the English text standing in where there is no
 * usable translation. The template fills english_, from id to English text; shown_ is a copy of it
 * overlaid with the current language's translations, so a lookup needs only one map. Lookups go
 * through ensureRead(), which loads the data on first use and again when the resource root
 * changes. A language's file is opened only when its code is in the list file. generation_ goes up
 * whenever the shown texts may have changed.
 */
#include "engine/text/TextCatalog.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/text/PoFile.h"

namespace engine {

namespace {

std::string translationPath(const std::string& code) { return "lang/" + code + ".po"; }

// A code as LINGUAS may give it: letters, digits, '_' and '@'.
bool isCode(const std::string& code) {
    // With '/' and '.' excluded, translationPath() can only name a file directly inside lang/.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '@';
    });
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "pt_BR.UTF-8@euro", "pt-BR" -> "pt_br"; the language alone -> "pt".
std::string normalLocale(const std::string& locale) {
    // With neither '.' nor '@' both finds give npos, and substr() keeps the whole name.
    std::string out = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::replace(out.begin(), out.end(), '-', '_');
    return lowered(out);
}

std::string languagePart(const std::string& normal) { return normal.substr(0, normal.find('_')); }

} // namespace

TextCatalog& TextCatalog::getInstance() {
    static TextCatalog catalog;
    return catalog;
}

// Clearing read_ makes the next lookup load everything again, in the source language. generation_
// still goes up instead of back to a start value, so a number noted earlier does not match again.
void TextCatalog::reset() {
    root_.clear();
    read_ = false;
    language_ = kSourceLanguage;
    english_.clear();
    shown_.clear();
    listed_.clear();
    nativeNames_.clear();
    ++generation_;
}

void TextCatalog::ensureRead() {
    const std::string& root = FileUtils::getInstance().getResourceRoot();
    if (read_ && root == root_) return;
    root_ = root;
    read_ = true;
    english_.clear();
    listed_.clear();
    nativeNames_.clear();
    // The order matters: readLanguage() below accepts only codes in listed_ and builds on
    // english_, so both must be filled first.
    readTemplate();
    readList();
    // The chosen language survives a change of root if the new root has it. Otherwise language_
    // stays at the source language, set here first together with the matching shown_.
    const std::string wanted = language_;
    language_ = kSourceLanguage;
    shown_ = english_;
    if (wanted != kSourceLanguage && readLanguage(wanted)) language_ = wanted;
    ++generation_;
}

void TextCatalog::readTemplate() {
    if (!FileUtils::getInstance().isFileExist(kTemplatePath)) {
        Log::warningOnce(formatString("TextCatalog: no '%s' under the resources; texts show their ids", kTemplatePath));
        return;
    }
    const PoFile file = PoFile::parse(FileUtils::getInstance().getStringFromFile(kTemplatePath), kTemplatePath);
    for (const PoMessage& message : file.messages) {
        if (message.context.empty()) {
            Log::warning(formatString("TextCatalog: '%s' line %d: '%s' has no msgctxt, the id of a text; left out",
                                      kTemplatePath, message.line, message.source.c_str()));
            continue;
        }
        // Keyed by context rather than msgid, so two ids may share the same English text and still
        // be translated differently.
        english_[message.context] = message.source;
    }
}

void TextCatalog::readList() {
    if (!FileUtils::getInstance().isFileExist(kLanguageListPath)) return;
    const std::string text = FileUtils::getInstance().getStringFromFile(kLanguageListPath);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A '#' ends the codes of its line, so "de fr # later" lists de and fr.
        line = line.substr(0, line.find('#'));
        size_t at = 0;
        while (at < line.size()) {
            const size_t first = line.find_first_not_of(" \t\r", at);
            if (first == std::string::npos) break;
            // The last word of a line has no blank after it; min turns that npos into the line's
            // end, which keeps at and the length in range.
            const size_t last = std::min(line.find_first_of(" \t\r", first), line.size());
            const std::string code = line.substr(first, last - first);
            at = last;
            // The source language is left out here because getLanguages() puts it first itself,
            // and it would appear twice.
            if (!isCode(code) || code == kSourceLanguage) {
                Log::warning(formatString("TextCatalog: '%s': '%s' is no language code; left out", kLanguageListPath,
                                          code.c_str()));
            } else if (std::find(listed_.begin(), listed_.end(), code) == listed_.end()) {
                listed_.push_back(code);
            }
        }
    }
}

// Rebuilds shown_ for code. Both failures return before shown_ is touched, so the caller keeps the
// texts it had; setting language_ is left to the caller.
bool TextCatalog::readLanguage(const std::string& code) {
    if (std::find(listed_.begin(), listed_.end(), code) == listed_.end()) return false;
    const std::string path = translationPath(code);
    if (!FileUtils::getInstance().isFileExist(path)) {
        Log::warningOnce(formatString("TextCatalog: '%s' is listed but '%s' is missing", code.c_str(), path.c_str()));
        return false;
    }
    const PoFile file = PoFile::parse(FileUtils::getInstance().getStringFromFile(path), path);
    // Starting from the English texts gives each template id a text, whichever messages are
    // skipped below.
    shown_ = english_;
    for (const PoMessage& message : file.messages) {
        auto source = english_.find(message.context);
        if (source == english_.end()) {
            Log::warningOnce(formatString("TextCatalog: '%s' line %d: the id '%s' is not in the template; left out",
                                          path.c_str(), message.line, message.context.c_str()));
            continue;
        }
        // Tested before the comparison below, so unfinished entries are passed over without a log
        // line.
        if (message.fuzzy || message.translation.empty()) continue;
        // A translation counts only for the English it was made from. If the template has "Play
        // again" for an id and this file still has msgid "Play", the id shows "Play again".
        if (message.source != source->second) {
            Log::warningOnce(formatString("TextCatalog: '%s' line %d: '%s' translates another English text; the "
                                          "English one is shown",
                                          path.c_str(), message.line, message.context.c_str()));
            continue;
        }
        shown_[message.context] = message.translation;
    }
    return true;
}

std::vector<std::string> TextCatalog::getLanguages() {
    ensureRead();
    std::vector<std::string> languages{kSourceLanguage};
    languages.insert(languages.end(), listed_.begin(), listed_.end());
    return languages;
}

// Returns the code as listed, not its normal form, or an empty string when none fits. If pt_PT is
// the only Portuguese code, "pt_BR.UTF-8" becomes pt_br, fails the first two passes and matches in
// the third, where both reduce to pt. Within a pass the first in getLanguages() order wins.
std::string TextCatalog::match(const std::string& locale) {
    const std::string wanted = normalLocale(locale);
    // C and POSIX name no language; "C.UTF-8" also arrives here as "c".
    if (wanted.empty() || wanted == "c" || wanted == "posix") return "";
    const std::vector<std::string> languages = getLanguages();
    // The code itself, then its language alone, then any shipped code of
    // that language.
    for (const std::string& code : languages)
        if (normalLocale(code) == wanted) return code;
    for (const std::string& code : languages)
        if (normalLocale(code) == languagePart(wanted)) return code;
    for (const std::string& code : languages)
        if (languagePart(normalLocale(code)) == languagePart(wanted)) return code;
    return "";
}

bool TextCatalog::setLanguage(const std::string& code) {
    ensureRead();
    // Choosing the current language again succeeds without reading its file or raising
    // generation_.
    if (code == language_) return true;
    if (code == kSourceLanguage) {
        shown_ = english_;
    } else if (!isCode(code) || !readLanguage(code)) {
        Log::warning(formatString("TextCatalog: no language '%s' is shipped; the texts stay in '%s'", code.c_str(),
                                  language_.c_str()));
        return false;
    }
    // Reached only when shown_ already holds the new texts, so the two change together.
    language_ = code;
    ++generation_;
    return true;
}

// The reference is to the member itself, so what it reads changes with a later setLanguage().
const std::string& TextCatalog::getLanguage() {
    ensureRead();
    return language_;
}

// Another language's name costs a parse of its whole file, so the result is cached, even when it
// is just the code for want of a name. ensureRead() empties the cache when it loads again.
std::string TextCatalog::nativeName(const std::string& code) {
    ensureRead();
    auto known = nativeNames_.find(code);
    if (known != nativeNames_.end()) return known->second;
    std::string name = code;
    if (code == kSourceLanguage) {
        auto english = english_.find(kLanguageNameId);
        if (english != english_.end()) name = english->second;
    } else if (isCode(code) && std::find(listed_.begin(), listed_.end(), code) != listed_.end() &&
               FileUtils::getInstance().isFileExist(translationPath(code))) {
        const std::string path = translationPath(code);
        const PoFile file = PoFile::parse(FileUtils::getInstance().getStringFromFile(path), path);
        for (const PoMessage& message : file.messages)
            if (message.context == kLanguageNameId && !message.translation.empty() && !message.fuzzy)
                name = message.translation;
    }
    nativeNames_[code] = name;
    return name;
}

bool TextCatalog::has(const std::string& id) {
    ensureRead();
    return english_.count(id) > 0;
}

// Decides between an id and a literal text given beside it. An id missing from the template loses
// to a non-empty plainText, but wins when there is nothing else to show; text() then returns the
// id and logs it.
bool TextCatalog::prefersId(const std::string& id, const std::string& plainText) {
    return !id.empty() && (plainText.empty() || has(id));
}

std::string TextCatalog::text(const std::string& id) {
    ensureRead();
    auto found = shown_.find(id);
    if (found != shown_.end()) return found->second;
    Log::warningOnce(formatString("TextCatalog: no text has the id '%s'; the id is shown", id.c_str()));
    return id;
}

// Replaces each {name} that values knows and leaves the others as they are, braces included. With
// n = 3, "Level {n} of {m}" has open 6 and close 8, gives "Level 3" and goes on at 9, ending as
// "Level 3 of {m}". Inserted values are not searched again, so braces in them stay.
std::string TextCatalog::text(const std::string& id, const TextValues& values) {
    std::string out = text(id);
    if (values.empty()) return out;
    std::string filled;
    size_t at = 0;
    while (at < out.size()) {
        const size_t open = out.find('{', at);
        const size_t close = open == std::string::npos ? open : out.find('}', open);
        // Covers both no further '{' and one that is not closed; the rest is then copied unchanged
        // below.
        if (close == std::string::npos) break;
        const std::string name = out.substr(open + 1, close - open - 1);
        auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        filled += out.substr(at, open - at);
        filled += value != values.end() ? value->second : out.substr(open, close - open + 1);
        at = close + 1;
    }
    filled += out.substr(std::min(at, out.size()));
    return filled;
}

// reset() and a reload empty this map, so iterators and references to its entries must not be kept
// across them.
const std::map<std::string, std::string>& TextCatalog::sourceTexts() {
    ensureRead();
    return english_;
}

} // namespace engine
