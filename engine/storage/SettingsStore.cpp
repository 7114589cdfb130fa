/*
 * Keeps typed values in a map in memory and mirrors them to one JSON file with a backup beside it.
 * setFilePath chooses the file and loads it; getters and setters then work on the map alone, and
 * flush writes the whole map out when changed_ is set. An empty filePath_ means memory only, and
 * flush then does nothing. fileIsGood_ links loading to writing: only a file that loaded well or
 * was written by this store may become the backup, so a damaged file cannot push out the last good
 * copy. problem_ holds the current reason why values are not reaching the disk.
 */
#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/files/AtomicFileWriter.h"
#include "engine/files/JsonText.h"

namespace engine {

namespace {

// Both constants are written into the header and compared on loading; a file that differs in
// either is treated as damaged and the backup is tried.
constexpr const char* kFormatName = "vorod-settings";
constexpr int kFormatVersion = 1;

// CRC-32 as in zlib and PNG (reflected, polynomial 0xEDB88320).
uint32_t crc32Of(const std::string& bytes) {
    // Built once, at the first call: entry n is what eight shift steps make of the byte value n,
    // which lets the loop below take a whole byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    // The final inversion undoes the starting value when there is no input, so an empty string
    // gives 0.
    return crc ^ 0xFFFFFFFFu;
}

// The order must follow the alternatives of Value, as the index comes from the variant. These
// names are also the type tags in the file, so renaming one would make stored entries of that type
// unreadable.
const char* typeNameOf(size_t variantIndex) {
    static const char* const names[] = {"string", "bool", "integer", "float"};
    return variantIndex < 4 ? names[variantIndex] : "?";
}

// Shortest text that reads back as the same float.
std::string floatText(float value) {
    char buffer[64];
    // Writes no terminator, so the string is built up to result.ptr. The shortest form of a float
    // is far below 64 characters, which is why the error code is not looked at.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// readWholeFile's answers for anything but a regular file, and for a file
// over the size limit.
constexpr int kNotARegularFile = -1;
// Both answers are negative because errno values are positive, so one int can carry either kind
// and 0 still means success.
constexpr int kTooLarge = -2;

// Whole file into out, at most limit bytes. Returns 0, kNotARegularFile,
// kTooLarge, or the errno of the failure.
int readWholeFile(const std::string& path, size_t limit, std::string& out) {
    // Non-blocking so that a FIFO cannot hold the start; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    // With O_NOFOLLOW a symbolic link as the last part of the path fails with ELOOP, and so counts
    // as not a regular file.
    if (fd < 0) return errno == ELOOP ? kNotARegularFile : errno;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return kNotARegularFile;
    }
    // Turns a large file away before anything is read; the check in the loop covers a file that
    // grows afterwards.
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        ::close(fd);
        return kTooLarge;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may set errno itself.
            const int error = errno;
            ::close(fd);
            return error;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
        if (out.size() > limit) { // grew while being read
            ::close(fd);
            return kTooLarge;
        }
    }
    ::close(fd);
    return 0;
}

// lstat looks at the name itself, so a link that leads nowhere still exists here. Any failure of
// lstat counts as absent.
bool fileExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::defaultDataFolder() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The first character also rules out a variable that is set but empty.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/vorod";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/vorod";
    Log::warning("SettingsStore: neither XDG_DATA_HOME nor HOME is set; progress is kept in memory only");
    return std::string();
}

std::string SettingsStore::defaultFilePath() {
    const std::string folder = defaultDataFolder();
    // An empty folder has to stay an empty path; joining it would give a file in the root
    // directory.
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

std::string SettingsStore::refusalOf(const std::string& path) { return AtomicFileWriter::refusalOf(path); }

std::string SettingsStore::readProblemOf(const std::string& path) {
    std::string text;
    const int error = readWholeFile(path, kMaxFileBytes, text);
    // Only a real errno is reported here. Zero is a successful read, the negative answers are not
    // read errors, and a missing file is normal on a first run.
    if (error <= 0 || error == ENOENT || error == ENOTDIR) return std::string();
    return "cannot be read: " + errnoText(error);
}

void SettingsStore::setFilePath(const std::string& path) {
    const std::string refusal = path.empty() ? std::string() : refusalOf(path);
    // A refused path is replaced by an empty one, so load only resets the state and does not open
    // the file.
    filePath_ = refusal.empty() ? path : std::string();
    load();
    // Has to follow load, which clears problem_ and would wipe the reason.
    if (!refusal.empty()) {
        keepInMemoryOnly(formatString("'%s' %s; the store writes only to a regular file or a path that does not "
                                      "exist yet",
                                      path.c_str(), refusal.c_str()));
    }
}

void SettingsStore::keepInMemoryOnly(const std::string& why) {
    problem_ = why + ", so progress is kept in memory only";
    Log::error("SettingsStore: " + problem_);
    // Without a path every later flush returns early, so the files on disk stay untouched until
    // setFilePath is called again.
    filePath_.clear();
}

bool SettingsStore::acceptKey(const std::string& key) const {
    if (!key.empty()) return true;
    Log::warning("SettingsStore: an empty key was refused");
    return false;
}

void SettingsStore::set(const std::string& key, Value value) {
    if (!acceptKey(key)) return;
    // Inserts only when the key is new; otherwise the map is unchanged and at points to the old
    // entry.
    auto [at, added] = values_.try_emplace(key, value);
    if (!added) {
        // Writing the same value again leaves changed_ alone, so a flush after it costs no disk
        // write. A value of another type is never equal and replaces the old one, type included.
        if (at->second == value) return;
        at->second = std::move(value);
    }
    changed_ = true;
}

template <class T>
const T* SettingsStore::find(const std::string& key, const char* askedType) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    // The type must match exactly and nothing is converted: an integer 3 read as a float gives the
    // caller's default.
    if (const T* value = std::get_if<T>(&found->second)) return value;
    // Logged once, since a getter may be called very often with the same key.
    Log::warningOnce(formatString("SettingsStore: '%s' holds a %s but was read as %s; using the default",
                                  key.c_str(), typeNameOf(found->second.index()), askedType));
    return nullptr;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = find<std::string>(key, "string");
    return value ? *value : defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const bool* value = find<bool>(key, "bool");
    return value ? *value : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const int* value = find<int>(key, "integer");
    return value ? *value : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const float* value = find<float>(key, "float");
    return value ? *value : defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }
void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void SettingsStore::setIntegerForKey(const std::string& key, int value) { set(key, value); }

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    // JSON has no spelling for these, and a stored NaN would only spread.
    if (!std::isfinite(value)) {
        Log::warning(formatString("SettingsStore: '%s' refused a float that is not finite", key.c_str()));
        return;
    }
    set(key, value);
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::removeKey(const std::string& key) {
    // Removing a key that is not there changes nothing and so causes no write.
    if (values_.erase(key) != 0) changed_ = true;
}

std::vector<SettingsStore::Entry> SettingsStore::allEntries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        std::string text;
        // The cases follow the order of the variant's alternatives, as in typeNameOf and
        // serialize; a new alternative needs a case in each.
        switch (value.index()) {
        case 0: text = std::get<std::string>(value); break;
        case 1: text = std::get<bool>(value) ? "true" : "false"; break;
        case 2: text = std::to_string(std::get<int>(value)); break;
        case 3: text = floatText(std::get<float>(value)); break;
        }
        entries.push_back(Entry{key, typeNameOf(value.index()), std::move(text)});
    }
    return entries;
}

// Drops the values without flushing them, and with the path gone later flushes write nothing until
// a new path is set.
void SettingsStore::clearForTests() {
    values_.clear();
    filePath_.clear();
    fileIsGood_ = false;
    changed_ = false;
    heldFlushes_ = 0;
    flushHeld_ = false;
    swept_ = false;
    problem_.clear();
}

// ---- loading

void SettingsStore::load() {
    // Everything tied to the previous path is reset, including values that were not flushed; a
    // caller who needs them must flush first.
    values_.clear();
    fileIsGood_ = false;
    changed_ = false;
    swept_ = false;
    problem_.clear();
    if (filePath_.empty()) return;

    const std::string backupPath = filePath_ + ".bak";
    std::string reason;
    const LoadResult main = loadFile(filePath_, values_, reason);
    if (main == LoadResult::Loaded) {
        // Allows the next write to keep this file as the backup.
        fileIsGood_ = true;
        return;
    }
    // With neither file there, the store starts empty and changed_ stays false, so no file appears
    // before the first value is set.
    if (main == LoadResult::Missing && !fileExists(backupPath)) return; // first run
    if (main == LoadResult::Unreadable) {
        // Not damaged: the progress may all be there, for a later start that can read it.
        values_.clear();
        keepInMemoryOnly(formatString("'%s' %s; it is left as it is", filePath_.c_str(), reason.c_str()));
        return;
    }
    // Whatever loads now is not what the file holds: the next flush writes it.
    changed_ = true;

    if (main == LoadResult::Missing) {
        Log::warning(formatString("SettingsStore: '%s' is missing; trying its backup", filePath_.c_str()));
    } else {
        Log::warning(formatString("SettingsStore: '%s' is damaged (%s); trying its backup", filePath_.c_str(),
                                reason.c_str()));
    }
    values_.clear();
    std::string backupReason;
    const LoadResult backup = loadFile(backupPath, values_, backupReason);
    // The backup may hold good values that cannot be read right now, so the path is given up
    // rather than starting over on top of it.
    if (backup == LoadResult::Unreadable) {
        values_.clear();
        keepInMemoryOnly(formatString("backup '%s' %s; both are left as they are", backupPath.c_str(),
                                      backupReason.c_str()));
        return;
    }
    if (backup == LoadResult::Loaded) {
        Log::warning(formatString("SettingsStore: restored %zu values from '%s'", values_.size(), backupPath.c_str()));
        return;
    }
    values_.clear();
    Log::error(formatString("SettingsStore: backup '%s' is unusable (%s); starting from defaults", backupPath.c_str(),
                            backup == LoadResult::Missing ? "missing" : backupReason.c_str()));
}

// Tells apart three kinds of failure: Missing, Damaged for content that cannot be used, and
// Unreadable for a read that failed and may work later. The map is filled only after all checks on
// the file as a whole have passed, so any result but Loaded leaves it untouched.
SettingsStore::LoadResult SettingsStore::loadFile(const std::string& path, std::map<std::string, Value>& out,
                                                  std::string& reason) const {
    std::string text;
    const int error = readWholeFile(path, kMaxFileBytes, text);
    if (error == ENOENT || error == ENOTDIR) return LoadResult::Missing;
    if (error == kNotARegularFile) {
        reason = "not a regular file";
        return LoadResult::Damaged;
    }
    if (error == kTooLarge) {
        reason = std::string("larger than ") + kMaxFileText + "; not read";
        return LoadResult::Damaged;
    }
    if (error != 0) {
        reason = "cannot be read: " + errnoText(error);
        return LoadResult::Unreadable;
    }

    // Numbers are read as their text so that integers and floats come back
    // exactly as written, with no detour through double.
    rapidjson::Document doc;
    // With this flag a number arrives as a string value, which is why the checks below ask
    // IsString for version, length, integers and floats.
    if (!JsonText::parse<rapidjson::kParseNumbersAsStringsFlag>(doc, text)) {
        reason = "not valid JSON: " + JsonText::errorText(doc);
        return LoadResult::Damaged;
    }
    if (!doc.IsObject() || !doc.HasMember("format") || !doc["format"].IsString() ||
        std::strcmp(doc["format"].GetString(), kFormatName) != 0) {
        reason = "not a settings file";
        return LoadResult::Damaged;
    }
    // Stays 0 when the member is absent or is no number, and 0 is then turned down as unsupported.
    int version = 0;
    if (doc.HasMember("version") && doc["version"].IsString()) {
        const char* v = doc["version"].GetString();
        std::from_chars(v, v + doc["version"].GetStringLength(), version);
    }
    if (version != kFormatVersion) {
        reason = formatString("unsupported version %d", version);
        return LoadResult::Damaged;
    }

    // The check covers every byte after the first line.
    const size_t bodyStart = text.find('\n');
    const std::string body = bodyStart == std::string::npos ? std::string() : text.substr(bodyStart + 1);
    unsigned long long expectedLength = 0;
    uint32_t expectedCrc = 0;
    // The checksum is written with exactly eight hex digits, leading zeros included, so any other
    // length is refused.
    bool checkReadable = doc.HasMember("length") && doc["length"].IsString() && doc.HasMember("crc32") &&
                         doc["crc32"].IsString() && doc["crc32"].GetStringLength() == 8;
    if (checkReadable) {
        const rapidjson::Value& length = doc["length"];
        const rapidjson::Value& crc = doc["crc32"];
        const auto l = std::from_chars(length.GetString(), length.GetString() + length.GetStringLength(),
                                       expectedLength);
        const auto c = std::from_chars(crc.GetString(), crc.GetString() + 8, expectedCrc, 16);
        // Both numbers must be used up to their last character; from_chars alone would accept 12x
        // as 12.
        checkReadable = l.ec == std::errc() && l.ptr == length.GetString() + length.GetStringLength() &&
                        c.ec == std::errc() && c.ptr == crc.GetString() + 8;
    }
    if (!checkReadable) {
        reason = "no readable length and crc32";
        return LoadResult::Damaged;
    }
    // Compared before the checksum because it gives the clearer reason when bytes were lost or
    // added.
    if (body.size() != expectedLength) {
        reason = formatString("length %zu where %llu was written", body.size(), expectedLength);
        return LoadResult::Damaged;
    }
    if (crc32Of(body) != expectedCrc) {
        reason = "crc32 mismatch";
        return LoadResult::Damaged;
    }

    if (!doc.HasMember("entries") || !doc["entries"].IsArray()) {
        reason = "no entries";
        return LoadResult::Damaged;
    }
    // A bad entry costs only itself: it is logged and skipped, and the rest of the file still
    // counts as loaded.
    for (const rapidjson::Value& item : doc["entries"].GetArray()) {
        if (!item.IsObject() || !item.HasMember("key") || !item["key"].IsString() || !item.HasMember("type") ||
            !item["type"].IsString() || !item.HasMember("value")) {
            Log::warning(formatString("SettingsStore: '%s' has a malformed entry; skipped", path.c_str()));
            continue;
        }
        // Taken with its length, so a key with a zero byte inside is not cut short.
        const std::string key(item["key"].GetString(), item["key"].GetStringLength());
        const std::string type = item["type"].GetString();
        const rapidjson::Value& value = item["value"];
        bool good = !key.empty();
        // The type tag decides, as the value alone cannot: both the string "5" and the number 5
        // arrive here as strings.
        if (good && type == "string" && value.IsString()) {
            out[key] = std::string(value.GetString(), value.GetStringLength());
        } else if (good && type == "bool" && value.IsBool()) {
            out[key] = value.GetBool();
        } else if (good && type == "integer" && value.IsString()) {
            const char* begin = value.GetString();
            const char* end = begin + value.GetStringLength();
            int number = 0;
            const auto parsed = std::from_chars(begin, end, number);
            // Refuses what int cannot hold, such as 3000000000, and text that is only partly a
            // number: 1e3 stops at the e, so ptr is not at the end.
            good = parsed.ec == std::errc() && parsed.ptr == end;
            if (good) out[key] = number;
        } else if (good && type == "float" && value.IsString()) {
            const char* begin = value.GetString();
            const char* end = begin + value.GetStringLength();
            float number = 0.f;
            const auto parsed = std::from_chars(begin, end, number);
            // Keeps the same rule as setFloatForKey, so every float in the map is finite and can
            // be written back.
            good = parsed.ec == std::errc() && parsed.ptr == end && std::isfinite(number);
            if (good) out[key] = number;
        } else {
            good = false;
        }
        if (!good) {
            Log::warning(formatString("SettingsStore: '%s' has a bad %s value for '%s'; skipped", path.c_str(),
                                      type.c_str(), key.c_str()));
        }
    }
    return LoadResult::Loaded;
}

// ---- writing

std::string SettingsStore::serialize() const {
    // One entry a line keeps the file readable and its diffs small.
    std::string body = "\"entries\":[";
    bool first = true;
    // The map is sorted by key, so the same values always give the same text.
    for (const auto& [key, value] : values_) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        writer.Key("key");
        writer.String(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.Key("type");
        writer.String(typeNameOf(value.index()));
        writer.Key("value");
        switch (value.index()) {
        case 0: {
            const std::string& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
            break;
        }
        case 1: writer.Bool(std::get<bool>(value)); break;
        case 2: writer.Int(std::get<int>(value)); break;
        case 3: {
            const std::string text = floatText(std::get<float>(value));
            // Written raw because the writer's own number call takes a double: 0.1f would come out
            // as 0.10000000149011612 instead of 0.1. A float 1 is written as 1, and the type tag
            // keeps it a float on loading.
            writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
            break;
        }
        }
        writer.EndObject();
        // The comma goes in front of every entry but the first, since JSON allows none after the
        // last.
        body += first ? "\n" : ",\n";
        body.append(buffer.GetString(), buffer.GetSize());
        first = false;
    }
    // Closes the array and also the object that withHeader opens. An empty store has a body of 11
    // + 4 = 15 bytes, so its header says length 15.
    body += "\n]}\n";
    return withHeader(body);
}

std::string SettingsStore::withHeader(const std::string& body) {
    // Length and checksum are taken from the finished body, so nothing may alter the body
    // afterwards. The padding turns a checksum of beef into 0000beef, as loadFile expects eight
    // digits.
    return formatString("{\"format\":\"%s\",\"version\":%d,\"length\":%zu,\"crc32\":\"%08x\",\n", kFormatName,
                        kFormatVersion, body.size(), static_cast<unsigned>(crc32Of(body))) +
           body;
}

// True means that nothing failed, not that the values are on disk: it is also the answer when
// there is no path, when flushes are held and when nothing has changed.
bool SettingsStore::flush() {
    if (filePath_.empty()) return true;
    if (heldFlushes_ > 0) {
        // Only remembers that a flush was asked for; several requests during a hold end in one
        // write.
        flushHeld_ = true;
        return true;
    }
    if (!changed_) return true;
    const std::string text = serialize();
    // Uses the same limit as loadFile, so a text of exactly that size is still written. changed_
    // stays true after a refusal, and the next flush tries again.
    if (text.size() > kMaxFileBytes) {
        // Written, it would be refused at the next start; the file on disk stays.
        return reportWrite(false, formatString("the store would be %zu bytes, more than %s; '%s' not replaced",
                                               text.size(), kMaxFileText, filePath_.c_str()));
    }
    return replaceFile(text);
}

void SettingsStore::releaseFlushes() {
    // The tests run in this order on purpose: a release without a hold stops before the count can
    // drop below zero. With two holds the first release goes from 2 to 1 and returns; the second
    // reaches 0 and flushes if a flush was asked for meanwhile.
    if (heldFlushes_ == 0 || --heldFlushes_ > 0 || !flushHeld_) return;
    flushHeld_ = false;
    // The result is dropped because no caller waits for it; a failure still reaches the log and
    // problem_ through reportWrite.
    flush();
}

bool SettingsStore::replaceFile(const std::string& text) {
    AtomicFileWriter writer(filePath_);
    // Done once for each loaded path, at its first write, as load resets the flag.
    if (!swept_) {
        writer.removeStaleTemporaries();
        swept_ = true;
    }
    // The file on disk becomes the backup only when it is known to be good;
    // otherwise the backup already holds the last good copy and stays.
    if (fileIsGood_) {
        writer.setPreviousCopyPath(filePath_ + ".bak");
    } else if (fileExists(filePath_) && refusalOf(filePath_).empty()) {
        // A damaged file is kept aside rather than lost, for a later look.
        const std::string damagedPath = filePath_ + ".damaged";
        ::unlink(damagedPath.c_str());
        // link fails if the target name exists, hence the unlink before it; only the newest
        // damaged file is kept. A failure here is logged and does not stop the write.
        if (::link(filePath_.c_str(), damagedPath.c_str()) != 0) {
            Log::warning(formatString("SettingsStore: cannot keep the damaged '%s' aside", filePath_.c_str()));
        }
    }
    const bool written = writer.replace(text);
    if (written) {
        // From here on the file is this store's own work, so the next write may turn it into the
        // backup. After a failure both flags keep their values and the next flush tries again.
        fileIsGood_ = true;
        changed_ = false;
    }
    if (!writer.warning().empty()) Log::warning("SettingsStore: " + writer.warning());
    return reportWrite(written, writer.error());
}

bool SettingsStore::reportWrite(bool written, const std::string& error) {
    if (written) {
        // A reason left from an earlier failure shows that this write ends a bad spell, which is
        // worth one line in the log.
        if (!problem_.empty()) {
            Log::info(formatString("SettingsStore: '%s' is written again", filePath_.c_str()));
            problem_.clear();
        }
        return true;
    }
    // Said once, not at every flush that fails the same way.
    if (problem_.empty()) {
        Log::error("SettingsStore: " + error + "; progress is kept in memory until a write works");
    }
    // Always takes the newest error, even when it differs from the one that was logged.
    problem_ = error;
    return false;
}

} // namespace engine
