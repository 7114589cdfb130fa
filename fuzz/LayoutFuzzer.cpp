// An exported UI layout ("UI/*.ExportJson"): parsed, then built into a
// widget tree as a screen builds it.
#include <string>

#include "FuzzResources.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources::get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto document = engine::LayoutParser::parse(text, "UI/fuzz.ExportJson")) {
        engine::LayoutReader::buildWidget(document->root);
    }
    FuzzResources::endRun();
    return 0;
}
