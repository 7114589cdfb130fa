// The host settings "host/host_settings.json", read by the game (analytics
// key) and by the desktop host (reward coins and delay).
#include <string>

#include "FuzzResources.h"
#include "desktop/DesktopHostBridge.h"
#include "host/HostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources& resources = FuzzResources::get();
    resources.write(HostSettings::kFile, data, size);
    HostSettings::load();
    std::string warning;
    desktop::DesktopHostBridge::readSettings(resources.root(), warning);
    FuzzResources::endRun();
    return 0;
}
