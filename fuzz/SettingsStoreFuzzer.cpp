// A settings store file, loaded as at a start and read through every entry.
// An input whose first byte is odd is taken as it is; otherwise the rest is
// the body after the header line, and the header is made to match it, so
// that mutations reach the entries and not only the checksum.
#include <string>

#include "FuzzResources.h"
#include "engine/storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SettingsStore;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && (text[0] & 1) == 0) text = SettingsStore::withHeader(text.substr(1));
    const std::string path = FuzzResources::get().write("save/settings.json",
                                                        reinterpret_cast<const uint8_t*>(text.data()), text.size());
    SettingsStore& store = SettingsStore::getInstance();
    store.setFilePath(path);
    for (const SettingsStore::Entry& entry : store.allEntries()) {
        store.getStringForKey(entry.key);
        store.getIntegerForKey(entry.key);
        store.getFloatForKey(entry.key);
        store.getBoolForKey(entry.key);
    }
    store.clearForTests();
    FuzzResources::endRun();
    return 0;
}
