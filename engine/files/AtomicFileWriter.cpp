/*
 * Once the temporary exists, a failure in replace up to and including the final rename deletes it
 * and returns false, while trouble with the previous copy or the folder sync only fills the
 * warning. The temporary must be synced before the rename, or a power cut could leave the target's
 * name on incomplete data. removeStaleTemporaries reads the process id back out of the names
 * replace makes, so the two must agree on the format.
 */
#include "engine/files/AtomicFileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// write may take only part of the text, so the loop goes on from what is done: when 4 of 10 bytes
// were taken, the next call offers the last 6.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// A rename changes the folder's entries, so the folder itself needs an fsync for the new name to
// last through a power cut.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A bare "save.dat" has no parent and gives ".", so the folder can still be opened and listed;
// "a/save.dat" gives "a".
std::string folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The process id in a temporary's name after "<file>.tmp.", or -1.
long writerOf(const std::string& suffix) {
    // For "123.4" the dot is at 3, the id is 123 and the rest must be digits. "123", ".4", "123."
    // and "12x.4" all give -1.
    const size_t dot = suffix.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == suffix.size()) return -1;
    long pid = -1;
    const auto parsed = std::from_chars(suffix.data(), suffix.data() + dot, pid);
    if (parsed.ec != std::errc() || parsed.ptr != suffix.data() + dot || pid <= 0) return -1;
    for (size_t i = dot + 1; i < suffix.size(); ++i)
        if (suffix[i] < '0' || suffix[i] > '9') return -1;
    return pid;
}

} // namespace

std::string AtomicFileWriter::refusalOf(const std::string& path) {
    struct stat info;
    // lstat looks at a link itself, not at its target. A failed lstat counts as nothing there, and
    // the caller's own calls report the trouble.
    if (::lstat(path.c_str(), &info) != 0) return std::string();
    if (S_ISREG(info.st_mode)) return std::string();
    if (S_ISDIR(info.st_mode)) return "is a directory";
    if (S_ISCHR(info.st_mode)) return "is a character device";
    if (S_ISBLK(info.st_mode)) return "is a block device";
    if (S_ISFIFO(info.st_mode)) return "is a FIFO";
    if (S_ISSOCK(info.st_mode)) return "is a socket";
    if (S_ISLNK(info.st_mode)) return "is a symbolic link";
    return "is not a regular file";
}

bool AtomicFileWriter::replace(const std::string& text) {
    error_.clear();
    warning_.clear();
    const std::string folder = folderOf(path_);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error_ = formatString("cannot create folder '%s': %s", folder.c_str(), ec.message().c_str());
        return false;
    }
    // Replacing a link or a device would replace that thing, not a file of ours.
    const std::string refusal = refusalOf(path_);
    if (!refusal.empty()) {
        error_ = formatString("'%s' %s; not replaced", path_.c_str(), refusal.c_str());
        return false;
    }

    // A name of this process's own: whatever else lies beside the file cannot
    // collide, and the exclusive create never writes through a link.
    static std::atomic<unsigned> counter{0};
    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // counter is shared by every writer in the process, so two writers of one path get
        // different names.
        tempPath = formatString("%s.tmp.%ld.%u", path_.c_str(), static_cast<long>(::getpid()), ++counter);
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error_ = formatString("cannot write '%s': %s", tempPath.c_str(), errnoText(errno).c_str());
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // Kept before close, which can set errno itself; the message takes close's errno only when
    // writing and syncing went well.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error_ = formatString("cannot write '%s': %s", tempPath.c_str(),
                              errnoText(written ? errno : writeError).c_str());
        ::unlink(tempPath.c_str());
        return false;
    }

    // The old copy's name is freed first, because link fails with EEXIST when its new name is in
    // use. After the link both names lead to the same file, and the later rename gives only path_
    // the new contents, so the copy keeps the old ones.
    if (!previousCopyPath_.empty() && isRegularFile(path_)) {
        if (::unlink(previousCopyPath_.c_str()) != 0 && errno != ENOENT) {
            warning_ = formatString("cannot replace '%s': %s", previousCopyPath_.c_str(), errnoText(errno).c_str());
        }
        // A hard link keeps the file in place the whole time. Where links are
        // not supported, a rename leaves a moment with only the copy.
        if (::link(path_.c_str(), previousCopyPath_.c_str()) != 0 && errno != ENOENT &&
            ::rename(path_.c_str(), previousCopyPath_.c_str()) != 0 && errno != ENOENT) {
            warning_ = formatString("cannot keep a copy of '%s' as '%s': %s", path_.c_str(),
                                    previousCopyPath_.c_str(), errnoText(errno).c_str());
        }
    }

    if (::rename(tempPath.c_str(), path_.c_str()) != 0) {
        error_ = formatString("cannot replace '%s': %s", path_.c_str(), errnoText(errno).c_str());
        ::unlink(tempPath.c_str());
        return false;
    }
    if (!syncFolder(folder)) {
        // The new file is in place; only its survival of a power cut is in doubt.
        warning_ = formatString("cannot sync folder '%s': %s", folder.c_str(), errnoText(errno).c_str());
    }
    return true;
}

void AtomicFileWriter::removeStaleTemporaries() const {
    const std::filesystem::path target(path_);
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    std::filesystem::directory_iterator entries(folderOf(target), ec);
    if (ec) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // "<file>.tmp" is the name earlier versions used for every write.
        bool stale = name.size() == prefix.size();
        if (!stale && name[prefix.size()] == '.') {
            const long pid = writerOf(name.substr(prefix.size() + 1));
            // This process's own id counts as stale, since ids are reused and a dead writer may
            // have had it; so no replace of this path may be running in the process meanwhile. For
            // other ids, signal 0 only tests existence: ESRCH means gone, while EPERM means a live
            // process that may not be signalled.
            stale = pid > 0 && (pid == static_cast<long>(::getpid()) ||
                                (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
        }
        const std::string path = entry.path().string();
        if (stale && isRegularFile(path)) ::unlink(path.c_str());
    }
}

} // namespace engine
