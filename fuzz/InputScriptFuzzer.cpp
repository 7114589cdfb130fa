// A headless input script (--script FILE), parsed as a run parses it before
// its first frame.
#include <string>

#include "FuzzResources.h"
#include "desktop/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources::get();
    desktop::InputScript script;
    std::string error;
    script.parse(std::string(reinterpret_cast<const char*>(data), size), error);
    FuzzResources::endRun();
    return 0;
}
