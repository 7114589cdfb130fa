// The resource archive (a phone's packaged assets, or `--resources game.zip`):
// its table is read when it opens, then every entry is found, listed with its
// folder and read whole (CRC checked).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/ZipArchiveSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto archive = engine::ZipArchiveSource::openBuffer(data, size, "fuzz.zip", error);
    if (!archive) return 0;
    for (const std::string& name : archive->entryNames()) {
        bool refused = false;
        const std::string located = archive->locate(name, refused);
        std::string bytes;
        archive->read(located, bytes, error);
        const size_t slash = name.rfind('/');
        archive->listFolder(slash == std::string::npos ? std::string() : name.substr(0, slash));
    }
    archive->listFolder("");
    return 0;
}
