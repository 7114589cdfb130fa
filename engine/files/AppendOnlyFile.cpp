/*
 * Adds text to the end of a file with one open, a write loop and a close, and turns each failure
 * into a reason in error. The file's type is checked through the open descriptor, so the check and
 * the writes concern the same file.
 */
#include "engine/files/AppendOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/files/AtomicFileWriter.h"

namespace engine {

bool AppendOnlyFile::append(const std::string& path, const std::string& text, std::string& error) {
    // Non-blocking: opening a FIFO to write would otherwise wait for a reader for good.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved first, since the lstat inside refusalOf can overwrite errno. A symbolic link fails
        // the open with ELOOP, and refusalOf gives a clearer reason for it.
        const int failure = errno;
        const std::string refusal = AtomicFileWriter::refusalOf(path);
        error = refusal.empty() ? std::error_code(failure, std::generic_category()).message() : refusal;
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "is not a regular file";
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            error = std::error_code(errno, std::generic_category()).message();
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(put);
    }
    if (::close(fd) != 0) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return true;
}

} // namespace engine
