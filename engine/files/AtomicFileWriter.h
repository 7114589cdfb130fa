#pragma once
#include <string>

namespace engine {

// Replaces a file's whole contents in one step: a kill or a power cut at any
// moment leaves either the old contents or the new ones, never a mix.
//
// The new text goes to a temporary file beside the target, named
// "<file>.tmp.<pid>.<n>" and created exclusively (nothing already there, be it
// a folder or a link, is written through or blocks the write); it is synced,
// renamed over the target, and the folder is synced. The target is never
// written in place, and a target that is anything but a regular file (a link,
// a folder, a device) is not replaced.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path) : path_(std::move(path)) {}

    // Before each replace, the current file also gets this second name (a
    // hard link; a rename where links are not supported), replacing what had
    // it. Empty: no such copy.
    void setPreviousCopyPath(std::string path) { previousCopyPath_ = std::move(path); }

    // Makes the folder if needed, then replaces the file. False when the file
    // could not be replaced, with the reason in error(); it is then as before.
    // A replace that worked may still leave a warning() (the previous copy
    // could not be kept, the folder could not be synced).
    bool replace(const std::string& text);
    const std::string& error() const { return error_; }
    const std::string& warning() const { return warning_; }

    // Removes the temporary files a writer of this path left behind when it
    // was killed: regular files with this writer's naming whose process is
    // gone. Anything else under such a name is left alone.
    void removeStaleTemporaries() const;

    const std::string& path() const { return path_; }

    // Empty when path names a regular file or nothing; otherwise what it is,
    // for a message ("is a symbolic link").
    static std::string refusalOf(const std::string& path);

private:
    std::string path_;
    std::string previousCopyPath_;
    std::string error_;
    std::string warning_;
};

} // namespace engine
