// A translation ("lang/<code>.po"): read over the shipped template as the game
// reads it when the language is chosen, and every text of it looked up with
// its places filled.
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzResources.h"
#include "engine/text/PoFile.h"
#include "engine/text/TextCatalog.h"

namespace {

void writeText(const FuzzResources& resources, const std::string& path, const std::string& text) {
    resources.write(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources& resources = FuzzResources::get();
    static const bool prepared = [&] {
        std::ifstream shipped(VOROD_SOURCE_DIR "/Resources/lang/vorod.pot", std::ios::binary);
        std::ostringstream pot;
        pot << shipped.rdbuf();
        writeText(resources, "lang/vorod.pot", pot.str());
        writeText(resources, "lang/LINGUAS", "de\n");
        return true;
    }();
    (void)prepared;
    resources.write("lang/de.po", data, size);
    engine::TextCatalog& catalog = engine::TextCatalog::getInstance();
    catalog.reset();
    if (catalog.setLanguage("de")) {
        for (const auto& entry : catalog.sourceTexts()) catalog.text(entry.first, {{"level", "7"}});
        catalog.nativeName("de");
    }
    engine::PoFile::parse(std::string(reinterpret_cast<const char*>(data), size), "lang/de.po");
    FuzzResources::endRun();
    return 0;
}
