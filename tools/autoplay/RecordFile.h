#pragma once
#include <string>

// Writes one of the bot's records (a script, a trace) whole.
class RecordFile {
public:
    // False with the reason in `error` when the file cannot be written.
    static bool write(const std::string& path, const std::string& text, std::string& error);
};
