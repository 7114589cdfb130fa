#pragma once
#include <string>

namespace engine {

// Appends text to a file that is a regular file or does not exist yet, as the
// settings store treats its own file: a symbolic link in its place is not
// followed, and a FIFO, device or folder is refused without waiting on it.
class AppendOnlyFile {
public:
    // False with the reason in error; nothing is written then.
    static bool append(const std::string& path, const std::string& text, std::string& error);
};

} // namespace engine
