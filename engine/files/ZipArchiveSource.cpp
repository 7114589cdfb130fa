/*
 * Serves resources from a zip archive through libzip. Both ways of opening end in readTable, which
 * fills entries_ with the names that may be asked for, in normalised form; locate, read and
 * listFolder work from that map, so an entry left out there does not exist for them. A located
 * name is the location, a slash and the normalised name, and read takes it apart again to find the
 * entry's index and size.
 */
#include "engine/files/ZipArchiveSource.h"

#include <sys/stat.h>
#include <zip.h>

#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Name of the file the way an archive stores it: "./" and empty components
// dropped ("UI//a.png" and "./UI/a.png" are "UI/a.png"). Empty for a name no
// request could reach.
std::string normalised(const std::string& name) {
    std::string out;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        // A ".." is not folded into the path before it; the whole name is given up.
        if (part == "..") return std::string();
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        // When no slash is left, end is the length of the name, so start passes it and the loop
        // ends.
        start = end + 1;
    }
    return out;
}

// Tested on the raw name, before normalised: that would drop the empty component in front of
// "/a.png" and turn an absolute name into "a.png".
bool reachable(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

std::unique_ptr<ZipArchiveSource> ZipArchiveSource::openFile(const std::string& path, std::string& error) {
    char real[PATH_MAX];
    struct stat info;
    // The resolved path is both opened and kept as the location, so located names do not depend on
    // the working directory or on links.
    if (path.empty() || !::realpath(path.c_str(), real) || ::stat(real, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "no such file";
        return nullptr;
    }
    int code = 0;
    zip_t* archive = zip_open(real, ZIP_RDONLY, &code);
    if (!archive) {
        error = zipErrorText(code);
        return nullptr;
    }
    std::unique_ptr<ZipArchiveSource> source(new ZipArchiveSource(archive, real, {}));
    source->readTable();
    return source;
}

std::unique_ptr<ZipArchiveSource> ZipArchiveSource::openBuffer(const void* data, std::size_t size,
                                                               const std::string& name, std::string& error) {
    std::vector<unsigned char> buffer(static_cast<const unsigned char*>(data),
                                      static_cast<const unsigned char*>(data) + size);
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the bytes; they belong to the vector, which has to outlive
    // the archive.
    zip_source_t* source = zip_source_buffer_create(buffer.data(), buffer.size(), 0, &zipError);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
    if (!archive) {
        error = zip_error_strerror(&zipError);
        // A successful zip_open_from_source takes over the source. After a failure it is still
        // ours to free.
        if (source) zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    // The vector's storage moves with it, so the buffer source stays valid.
    std::unique_ptr<ZipArchiveSource> opened(new ZipArchiveSource(archive, name, std::move(buffer)));
    opened->readTable();
    return opened;
}

ZipArchiveSource::ZipArchiveSource(zip_t* archive, std::string location, std::vector<unsigned char> buffer)
    : archive_(archive), location_(std::move(location)), buffer_(std::move(buffer)) {}

ZipArchiveSource::~ZipArchiveSource() {
    // Closes without writing anything back. This runs before the members are destroyed, so buffer_
    // is still there while libzip lets go of an in-memory archive.
    if (archive_) zip_discard(archive_);
}

void ZipArchiveSource::readTable() {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The raw flag returns the name's bytes as stored, without conversion to another encoding.
        // An entry without a known name or size is passed over, as read relies on both.
        if (zip_stat_index(archive_, index, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            continue;
        }
        const std::string raw = stat.name;
        if (raw.empty() || raw.back() == '/') continue; // a folder
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits hold the file mode: attributes 0xA1FF0000
        // give 0xA1FF, octal 0120777, which is a symbolic link. Its content would be the target's
        // path, not a resource.
        if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16)) {
            Log::warningOnce(formatString("FileUtils: archive entry '%s' is a link; left out", raw.c_str()));
            continue;
        }
        const std::string name = reachable(raw) ? normalised(raw) : std::string();
        if (name.empty()) {
            Log::warningOnce(formatString("FileUtils: archive entry '%s' lies outside the archive; left out",
                                          raw.c_str()));
            continue;
        }
        // Bounds the allocation in read, which sizes its buffer from this number. An entry of
        // exactly kMaxEntryBytes is kept.
        if (stat.size > kMaxEntryBytes) {
            Log::warningOnce(formatString("FileUtils: archive entry '%s' unpacks to %llu bytes, more than %llu; "
                                          "left out",
                                          raw.c_str(), static_cast<unsigned long long>(stat.size),
                                          static_cast<unsigned long long>(kMaxEntryBytes)));
            continue;
        }
        // The first of two entries with one name wins, as a folder holds one file per name.
        entries_.emplace(name, Entry{index, stat.size});
    }
}

std::string ZipArchiveSource::locate(const std::string& relativePath, bool& refused) const {
    // Stays false: links and names leading out were left out by readTable, so here a file is
    // either present or missing.
    refused = false;
    const std::string name = normalised(relativePath);
    if (name.empty() || entries_.find(name) == entries_.end()) return std::string();
    return location_ + "/" + name;
}

bool ZipArchiveSource::read(const std::string& located, std::string& out, std::string& error) const {
    out.clear();
    // The length test requires at least one character after the slash and makes the index on the
    // next line valid. With location "/d/a.zip" (8 characters), "/d/a.zip/UI/x.png" passes and the
    // entry name starts at position 9, "UI/x.png".
    if (located.size() <= location_.size() + 1 || located.compare(0, location_.size(), location_) != 0 ||
        located[location_.size()] != '/') {
        error = "not a file of the resource archive";
        return false;
    }
    const auto found = entries_.find(located.substr(location_.size() + 1));
    if (found == entries_.end()) {
        error = "not a file of the resource archive";
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive_, found->second.index, 0);
    if (!file) {
        error = zip_strerror(archive_);
        return false;
    }
    out.resize(static_cast<size_t>(found->second.size));
    zip_uint64_t done = 0;
    bool ok = true;
    // zip_fread may return less than asked for, so it is called until the size from the table is
    // reached. An end or an error before that makes the whole read fail.
    while (done < found->second.size) {
        const zip_int64_t got = zip_fread(file, out.data() + done, found->second.size - done);
        if (got <= 0) {
            ok = false;
            break;
        }
        done += static_cast<zip_uint64_t>(got);
    }
    // One more read reaches the end, where libzip compares the CRC.
    char extra = 0;
    // Only 0, a proper end, is accepted: 1 means more data than the table states, and a negative
    // result is an error such as a wrong CRC. An empty entry skips the loop and is still checked
    // here.
    if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
    // The text is taken before zip_fclose, which frees the file it belongs to.
    if (!ok) error = zip_file_strerror(file);
    zip_fclose(file);
    if (!ok) out.clear();
    return ok;
}

std::vector<std::string> ZipArchiveSource::entryNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

std::vector<std::string> ZipArchiveSource::listFolder(const std::string& folder) const {
    std::vector<std::string> names;
    const std::string base = normalised(folder);
    const std::string prefix = base.empty() ? std::string() : base + "/";
    // The map is ordered by name, so the names sharing a prefix stand together: the walk starts at
    // the first and stops at the first that differs. For "UI", "UI/a.png" gives "a.png", while
    // "UI/icons/b.png" leaves "icons/b.png" and is skipped as deeper. The result is sorted without
    // a sort.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        const std::string rest = it->first.substr(prefix.size());
        if (rest.find('/') == std::string::npos) names.push_back(rest);
    }
    return names;
}

} // namespace engine
