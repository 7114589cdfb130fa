#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine log. Lines go to stderr (level and text) and to an optional
// sink, which tests use to check that a fault was reported.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void write(LogLevel level, const std::string& text);
    static void debug(const std::string& text) { write(LogLevel::Debug, text); }
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    // Logs only the first time this exact text is seen (missing resources).
    static void warningOnce(const std::string& text);

    static void setMinimumLevel(LogLevel level);
    static void setSink(Sink sink);
    static void resetOnceMemory();
};

// printf-style formatting into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
