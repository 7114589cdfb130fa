#pragma once
// Writes small zip archives for tests, with libzip: entries stored (so a test
// can find and damage an entry's bytes in the file) or deflated, and entries
// marked as symbolic links the way Unix zip tools mark them.
#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

class ZipWriter {
public:
    struct Entry {
        std::string name;
        std::string bytes;
        bool link = false;
        bool deflate = false;
    };

    // False when libzip cannot write the archive.
    static bool write(const std::string& path, const std::vector<Entry>& entries) {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive) return false;
        for (const Entry& entry : entries) {
            zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            const zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW) : -1;
            if (index < 0) {
                if (source) zip_source_free(source);
                zip_discard(archive);
                return false;
            }
            const auto at = static_cast<zip_uint64_t>(index);
            zip_set_file_compression(archive, at, entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
            const zip_uint32_t mode = entry.link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
            zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, mode << 16);
        }
        return zip_close(archive) == 0;
    }
};
