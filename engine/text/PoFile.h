#pragma once
#include <string>
#include <vector>

namespace engine {

// One message of a gettext catalogue: its context (msgctxt), source text
// (msgid) and translation (msgstr; the first form of a plural).
struct PoMessage {
    std::string context;
    std::string source;
    std::string translation;
    bool fuzzy = false; // "#, fuzzy": a guess that is not to be shown
    int line = 0;       // of its msgid, for messages to translators
};

// A gettext catalogue (.po, or the template .pot) as read: the header
// (msgstr of the empty msgid) and the messages in file order.
//
// Read: comments ("#", with "#, fuzzy" flags; "#~" obsolete messages are
// comments too), msgctxt, msgid, msgid_plural, msgstr and msgstr[N], each
// followed by any number of string lines that continue it; the C escapes
// \n \t \r \" \\ \a \b \f \v, octal and \x hex. A fault (a line that is
// none of these, a string without its closing quote, a bad escape, a message
// without msgid or msgstr, text that is not UTF-8, a context and msgid
// given twice) skips the message it is in with one log line naming the file
// and line; the rest of the file is read. A header that names a charset
// other than UTF-8 is logged, and the file is read as UTF-8.
struct PoFile {
    std::string header;
    std::vector<PoMessage> messages;
    int faults = 0;

    static PoFile parse(const std::string& text, const std::string& source);
};

} // namespace engine
