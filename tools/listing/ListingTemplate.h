#pragma once
#include <functional>
#include <string>
#include <vector>

namespace listing {

// Expands the texts of a desktop entry or an AppStream metadata template in
// every shipped language. A line holding "@text:ID@" (ID a text of the game's
// catalogue) is written in English, then once for each language:
//   desktop entry   Key=@text:ID@            Key=English / Key[de]=Deutsch
//   metainfo        <tag>@text:ID@</tag>     <tag>English</tag> /
//                                            <tag xml:lang="de">Deutsch</tag>
// Other lines are copied. A line of another shape holding a text, or an id
// the catalogue lacks, is an error naming the line.
class ListingTemplate {
public:
    enum class Format { DesktopEntry, Metainfo };
    // The text of an id in a language; false when there is no such id.
    using Translate = std::function<bool(const std::string& id, const std::string& language, std::string& text)>;

    // False with the reason in error.
    static bool expand(const std::string& text, Format format, const std::vector<std::string>& languages,
                       const Translate& translate, std::string& out, std::string& error);
    // "<" -> "&lt;" and the other four.
    static std::string xmlEscaped(const std::string& text);
};

} // namespace listing
