#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/ResourceSource.h"

typedef struct zip zip_t;

namespace engine {

// Resources in a zip archive (a phone's packaged assets are one), read with
// libzip. The archive's table is read once when it opens; entries that could
// never be asked for (absolute names, "..", backslashes, links) or that unpack
// to more than kMaxEntryBytes are left out with a log line. Each read checks
// the entry's CRC, so a damaged entry reads as missing, never as wrong bytes.
class ZipArchiveSource : public ResourceSource {
public:
    static constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{64} * 1024 * 1024;

    // Null, with a reason, when the file is no readable zip archive.
    static std::unique_ptr<ZipArchiveSource> openFile(const std::string& path, std::string& error);
    // An archive held in memory (copied); name stands in for its location.
    static std::unique_ptr<ZipArchiveSource> openBuffer(const void* data, std::size_t size, const std::string& name,
                                                        std::string& error);
    ~ZipArchiveSource() override;
    ZipArchiveSource(const ZipArchiveSource&) = delete;
    ZipArchiveSource& operator=(const ZipArchiveSource&) = delete;

    const std::string& location() const override { return location_; }
    std::string locate(const std::string& relativePath, bool& refused) const override;
    bool read(const std::string& located, std::string& out, std::string& error) const override;
    std::vector<std::string> listFolder(const std::string& folder) const override;

    // Entries kept, by name.
    std::size_t entryCount() const { return entries_.size(); }
    std::vector<std::string> entryNames() const;

private:
    struct Entry {
        std::uint64_t index = 0;
        std::uint64_t size = 0;
    };

    ZipArchiveSource(zip_t* archive, std::string location, std::vector<unsigned char> buffer);
    void readTable();

    zip_t* archive_ = nullptr;
    std::string location_;
    // The bytes an in-memory archive is read from; empty for a file.
    std::vector<unsigned char> buffer_;
    std::map<std::string, Entry> entries_;
};

} // namespace engine
