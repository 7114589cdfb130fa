// The UI and economy configuration "UI/ui_cfg.json", with the lookups the
// screens make in it.
#include "FuzzResources.h"
#include "content/UiConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources::get().write("UI/ui_cfg.json", data, size);
    UiConfig* config = UiConfig::getInstance();
    config->InitUiConfig("UI/ui_cfg.json");
    config->getMaxConfigLevel("Level/Level_%d.json");
    for (int level = 0; level < 3; ++level) config->getHaveGuid(level);
    for (int shots = -1; shots < 12; shots += 4) config->findLaveBubbleColor(shots);
    UiConfig::destroyInstance();
    FuzzResources::endRun();
    return 0;
}
