/*
 * Turns a template into its multilingual form line by line. Lines without a text place go straight
 * to the output; the others must match the line shape of the format, whose captured pieces are
 * used to rebuild the line once per language with a language tag. The places are filled only after
 * that rebuilding, through the caller's translate function, so the template's own markup is never
 * escaped.
 */
#include "tools/listing/ListingTemplate.h"

#include <regex>
#include <sstream>

namespace listing {

namespace {

const std::regex kTextPlace(R"(@text:([A-Za-z0-9_.]+)@)");

// The line with each text place filled in language; false for an unknown id.
bool filled(const std::string& line, const std::string& language, const ListingTemplate::Translate& translate,
            bool xml, std::string& out, std::string& unknown) {
    out.clear();
    auto last = line.cbegin();
    // last marks the end of the part already copied. For "Name=@text:a.b@" the match is at 5 with
    // length 10, so "Name=" is copied, the text follows and last moves to 15.
    for (auto it = std::sregex_iterator(line.begin(), line.end(), kTextPlace); it != std::sregex_iterator(); ++it) {
        std::string text;
        if (!translate((*it)[1].str(), language, text)) {
            unknown = (*it)[1].str();
            return false;
        }
        out.append(last, line.cbegin() + it->position());
        out += xml ? ListingTemplate::xmlEscaped(text) : text;
        last = line.cbegin() + it->position() + it->length();
    }
    out.append(last, line.cend());
    return true;
}

} // namespace

std::string ListingTemplate::xmlEscaped(const std::string& text) {
    std::string out;
    // One pass over the input keeps the "&" of an inserted entity from being escaped again: "a<b"
    // gives "a&lt;b".
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

bool ListingTemplate::expand(const std::string& text, Format format, const std::vector<std::string>& languages,
                             const Translate& translate, std::string& out, std::string& error) {
    static const std::regex desktopLine(R"(^([A-Za-z0-9-]+)=(.*)$)");
    // The \2 makes the closing tag repeat the opening one, so an element spread over several lines
    // does not match.
    static const std::regex xmlLine(R"(^(\s*)<([A-Za-z_]+)([^>]*)>(.*)</\2>\s*$)");
    const bool xml = format == Format::Metainfo;
    std::istringstream lines(text);
    std::ostringstream result;
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!std::regex_search(line, kTextPlace)) {
            result << line << '\n';
            continue;
        }
        std::smatch parts;
        if (!std::regex_match(line, parts, xml ? xmlLine : desktopLine)) {
            error = "line " + std::to_string(number) + ": a text can only stand in " +
                    (xml ? "<tag>@text:ID@</tag>" : "Key=@text:ID@");
            return false;
        }
        std::string unknown;
        std::string english;
        if (!filled(line, "en", translate, xml, english, unknown)) {
            error = "line " + std::to_string(number) + ": the catalogue has no text '" + unknown + "'";
            return false;
        }
        result << english << '\n';
        for (const std::string& language : languages) {
            // The places are still unfilled here: "Name=@text:x@" becomes "Name[de]=@text:x@"
            // first.
            const std::string tagged = xml ? parts[1].str() + "<" + parts[2].str() + parts[3].str() + " xml:lang=\"" +
                                                 language + "\">" + parts[4].str() + "</" + parts[2].str() + ">"
                                           : parts[1].str() + "[" + language + "]=" + parts[2].str();
            std::string translated;
            filled(tagged, language, translate, xml, translated, unknown);
            result << translated << '\n';
        }
    }
    // out is set only on success; after an error it keeps its former value.
    out = result.str();
    return true;
}

} // namespace listing
