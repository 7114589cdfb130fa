/*
 * Turns the text of a gettext catalogue into a header and a list of messages, one line at a time.
 * parse() cuts the text into numbered lines for Reader, which unescapes strings with quoted() and
 * gathers them into one pending message. A blank line, a comment, the next msgctxt or msgid, or
 * the end of the text closes that message, and only then is it checked as a whole and stored. A
 * fault marks the pending message broken, so it is logged once and dropped while reading goes on.
 */
#include "engine/text/PoFile.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Decodes each sequence, because the bit patterns alone would let bad code points through. For E2
// 82 AC the lead gives follow 2 and code 2; the next bytes make that 0x82 and then 0x20AC, which
// is above min 0x800 and accepted. C0 80 decodes to 0, under min 0x80, and is refused.
bool isUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int follow = 0;
        unsigned min = 0, code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            follow = 1, min = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2, min = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3, min = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        // i + follow is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text fails before text[i + k] is read.
        if (i + follow >= text.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end.
        if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += follow + 1;
    }
    return true;
}

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char above 0x7F may have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The string starting at text[at] (its opening quote), unescaped; nothing
// after the closing quote but blanks. The fault in error when it is none.
std::optional<std::string> quoted(const std::string& text, size_t at, std::string& error) {
    if (at >= text.size() || text[at] != '"') {
        error = "a string in double quotes was expected";
        return std::nullopt;
    }
    std::string out;
    size_t i = at + 1;
    // Each escape leaves i on its last character and the loop's ++i steps past it. An escaped
    // quote is consumed in the body, so it does not meet the test for the closing quote.
    for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end leaves i at text.size(), which is reported below as a
        // missing closing quote.
        if (++i >= text.size()) break;
        const char c = text[i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '"': case '\\': case '\'': case '?': out += c; break;
        case 'x': {
            // At most two digits are taken, so \x41B is 'A' followed by a plain B.
            int value = 0, digits = 0;
            while (digits < 2 && i + 1 < text.size() && hexValue(text[i + 1]) >= 0) value = value * 16 + hexValue(text[++i]), ++digits;
            if (digits == 0) {
                error = "\\x without hex digits";
                return std::nullopt;
            }
            out += static_cast<char>(value);
            break;
        }
        default:
            if (c >= '0' && c <= '7') {
                // Up to three digits count: \101 goes 1, 8, 65, which is 'A'. Three digits can
                // exceed a byte, so \400, which is 256, is refused rather than cut.
                int value = c - '0', digits = 1;
                while (digits < 3 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7')
                    value = value * 8 + (text[++i] - '0'), ++digits;
                if (value > 255) {
                    error = "an octal escape above \\377";
                    return std::nullopt;
                }
                out += static_cast<char>(value);
                break;
            }
            error = std::string("an unknown escape \\") + c;
            return std::nullopt;
        }
    }
    if (i >= text.size()) {
        error = "a string without its closing quote";
        return std::nullopt;
    }
    for (++i; i < text.size(); ++i) {
        if (!std::isspace(static_cast<unsigned char>(text[i]))) {
            error = "text after the closing quote";
            return std::nullopt;
        }
    }
    return out;
}

// Holds the one message being read. The have flags are separate from the strings because a field
// may be present and empty. source and out are kept by reference and must outlive the Reader.
// field_ is where a continuation line is appended, and is null when there is nothing to continue.
class Reader {
public:
    Reader(const std::string& source, PoFile& out) : source_(source), out_(out) {}

    void line(std::string text, int number) {
        // Splitting at '\n' leaves the '\r' of a CRLF file behind; with it, a blank line would not
        // count as blank.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos) return startNext();
        text.erase(0, start);
        if (text[0] == '#') {
            // Closing the previous message first clears its fuzzy_, so the flag set next belongs
            // to the message that follows. More comments or blank lines keep it, since startNext()
            // does nothing until a message has started.
            startNext();
            if (text.rfind("#,", 0) == 0 && text.find("fuzzy") != std::string::npos) fuzzy_ = true;
            return;
        }
        if (text[0] == '"') return continueField(text, number);
        // A quote also ends the keyword, so a string may follow it without a blank.
        const size_t end = text.find_first_of(" \t\"");
        const std::string keyword = text.substr(0, end);
        std::string error;
        std::optional<std::string> value;
        if (end != std::string::npos) value = quoted(text, text.find_first_not_of(" \t", end), error);
        // A msgid after a msgctxt belongs to the same message, but one after another msgid begins
        // a new one, so messages need no blank line between them. After a fault, reading picks up
        // again at either keyword.
        if (keyword == "msgctxt" || (keyword == "msgid" && (haveSource_ || broken_))) startNext();
        // Comes after startNext(), which may just have closed the previous message, so line_ is
        // the first line of the new one. The faults found when it closes are reported there.
        if (!started()) line_ = number;
        if (!value) return fault(number, error.empty() ? "a keyword without its string" : error);
        if (broken_) return;
        if (keyword == "msgctxt") {
            message_.context = *value;
            haveContext_ = true;
            field_ = &message_.context;
        } else if (keyword == "msgid") {
            message_.source = *value;
            message_.line = number;
            haveSource_ = true;
            field_ = &message_.source;
        } else if (keyword == "msgid_plural") {
            if (!haveSource_ || havePlural_ || haveTranslation_) return fault(number, "msgid_plural out of place");
            havePlural_ = true;
            // The plural source is not kept, but its continuation lines still need somewhere to
            // go.
            field_ = &ignored_;
        } else if (keyword == "msgstr" || keyword.rfind("msgstr[", 0) == 0) {
            // Other forms, such as msgstr[1], are read and discarded without setting
            // haveTranslation_, so a message that has only those still ends as one without msgstr.
            const bool firstForm = keyword == "msgstr" || keyword == "msgstr[0]";
            if (!haveSource_) return fault(number, "msgstr without msgid");
            if (firstForm && haveTranslation_) return fault(number, "a second msgstr");
            if (firstForm) {
                message_.translation = *value;
                haveTranslation_ = true;
                field_ = &message_.translation;
            } else {
                ignored_ = *value;
                field_ = &ignored_;
            }
        } else {
            fault(number, "'" + keyword + "' is no keyword of a catalogue");
        }
    }

    // Closes a last message that no newline or blank line follows; without this call it would be
    // lost.
    void end() { startNext(); }

private:
    // broken_ counts too, so a fault before any field, such as an unknown keyword, is cleared by
    // the next startNext().
    bool started() const { return haveContext_ || haveSource_ || haveTranslation_ || broken_; }

    void continueField(const std::string& text, int number) {
        if (broken_) return;
        std::string error;
        std::optional<std::string> value = quoted(text, 0, error);
        if (!value) return fault(number, error);
        if (!field_) return fault(number, "a string that continues nothing");
        *field_ += *value;
    }

    void fault(int number, const std::string& what) {
        // Only the first fault of a message is logged and counted; what follows in it is often a
        // result of the first.
        if (!broken_) {
            Log::warning(formatString("PoFile: '%s' line %d: %s; the message is skipped", source_.c_str(), number,
                                      what.c_str()));
            ++out_.faults;
        }
        broken_ = true;
        field_ = nullptr;
    }

    // Ends the message read so far and gets ready for the next.
    void startNext() {
        if (!started()) return;
        if (!broken_ && !haveSource_) fault(line_, "a message without msgid");
        if (!broken_ && !haveTranslation_) fault(line_, "msgid without msgstr");
        // Checked on the finished strings, because octal and hex escapes can add any byte and a
        // character may be split across continuation lines.
        if (!broken_ && !(isUtf8(message_.context) && isUtf8(message_.source) && isUtf8(message_.translation)))
            fault(line_, "text that is not UTF-8");
        if (!broken_) keep();
        message_ = PoMessage();
        // Cleared after keep(), which can itself call fault() and set broken_.
        haveContext_ = haveSource_ = havePlural_ = haveTranslation_ = broken_ = false;
        fuzzy_ = false;
        field_ = nullptr;
        ignored_.clear();
    }

    void keep() {
        // The header has no msgctxt line at all; an empty msgctxt "" makes an ordinary message.
        if (!haveContext_ && message_.source.empty()) {
            if (haveHeader_) return fault(message_.line, "a second header");
            haveHeader_ = true;
            out_.header = message_.translation;
            checkCharset();
            return;
        }
        // insert() gives false in second when the pair is already there, so the first of two
        // stays. The same msgid under another context is a different message.
        if (!seen_.insert({message_.context, message_.source}).second)
            return fault(message_.line, "a context and msgid given twice");
        message_.fuzzy = fuzzy_;
        out_.messages.push_back(message_);
    }

    void checkCharset() {
        const std::string header = lowered(out_.header);
        const size_t at = header.find("charset=");
        if (at == std::string::npos) return;
        // The value begins 8 characters after at, the length of "charset=". Searching from at
        // itself works because none of the stop characters occurs in that word.
        const size_t end = header.find_first_of(" \t\n;", at);
        const std::string charset = header.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
        if (charset != "utf-8" && charset != "utf8")
            Log::warning(formatString("PoFile: '%s' says its charset is '%s'; it is read as UTF-8", source_.c_str(),
                                      charset.c_str()));
    }

    const std::string& source_;
    PoFile& out_;
    PoMessage message_;
    std::string ignored_;
    std::string* field_ = nullptr;
    std::set<std::pair<std::string, std::string>> seen_;
    int line_ = 0;
    bool haveContext_ = false, haveSource_ = false, havePlural_ = false, haveTranslation_ = false;
    bool broken_ = false, fuzzy_ = false, haveHeader_ = false;
};

} // namespace

PoFile PoFile::parse(const std::string& text, const std::string& source) {
    PoFile out;
    Reader reader(source, out);
    size_t start = 0;
    int number = 1;
    // start may equal the size: a text ending in a newline then yields one last empty line, and an
    // empty text yields a single one.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        reader.line(text.substr(start, end == std::string::npos ? std::string::npos : end - start), number++);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    reader.end();
    return out;
}

} // namespace engine
