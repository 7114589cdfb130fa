// Writes the desktop entry and the AppStream metadata with their texts in
// every shipped language, from templates and the game's text catalogue.
//   vorod_listing RESOURCES TEMPLATE.desktop OUT.desktop TEMPLATE.metainfo.xml OUT.metainfo.xml
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/text/TextCatalog.h"
#include "tools/listing/ListingTemplate.h"

namespace {

// Binary mode passes the bytes through unconverted; expand splits them at '\n' itself.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Replaces the whole content of an existing file.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

// Returns 2 for a wrong argument count, 1 when a step fails and 0 once both files are written.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: vorod_listing RESOURCES TEMPLATE.desktop OUT.desktop TEMPLATE.xml OUT.xml\n");
        return 2;
    }
    if (!engine::FileUtils::getInstance().setResourceRoot(argv[1])) {
        std::fprintf(stderr, "vorod_listing: no resource folder %s\n", argv[1]);
        return 1;
    }
    engine::TextCatalog& catalog = engine::TextCatalog::getInstance();
    std::vector<std::string> languages = catalog.getLanguages();
    // expand writes the English line itself, so leaving English in the list would add a second,
    // tagged one such as "Name[en]=". This relies on English being the first entry.
    languages.erase(languages.begin()); // English is the untranslated text
    // Each successful call leaves the shared catalogue switched to the language asked for. The id
    // is tested first, so an unknown one does not change the language.
    const listing::ListingTemplate::Translate translate = [&](const std::string& id, const std::string& language,
                                                              std::string& text) {
        if (!catalog.has(id) || !catalog.setLanguage(language)) return false;
        text = catalog.text(id);
        return true;
    };
    const struct {
        const char* in;
        const char* out;
        listing::ListingTemplate::Format format;
    } files[] = {{argv[2], argv[3], listing::ListingTemplate::Format::DesktopEntry},
                 {argv[4], argv[5], listing::ListingTemplate::Format::Metainfo}};
    // The desktop entry is finished before the metainfo template is read, so a failure in the
    // second leaves the first output written.
    for (const auto& file : files) {
        std::string text, expanded, error;
        if (!readFile(file.in, text)) {
            std::fprintf(stderr, "vorod_listing: cannot read %s\n", file.in);
            return 1;
        }
        if (!listing::ListingTemplate::expand(text, file.format, languages, translate, expanded, error)) {
            std::fprintf(stderr, "vorod_listing: %s: %s\n", file.in, error.c_str());
            return 1;
        }
        // Reached only after the whole template has expanded, so a template error leaves an
        // earlier output file untouched.
        if (!writeFile(file.out, expanded)) {
            std::fprintf(stderr, "vorod_listing: cannot write %s\n", file.out);
            return 1;
        }
    }
    return 0;
}
