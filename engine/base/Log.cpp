/*
 * Formats log lines and routes them through one mutex-guarded state: the level, the sink and the
 * texts already seen. warningOnce() filters by text and then takes the same path as other lines.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    Log::Sink sink;
    std::set<std::string> seenOnce;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, const std::string& text) {
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // The sink is copied under the lock and called after it, so a sink that logs itself does
        // not deadlock on the mutex.
        sink = state().sink;
        // The minimum level filters stderr only; the sink gets lines of lower levels too.
        if (level >= state().minimum) std::fprintf(stderr, "[vorod %s] %s\n", levelName(level), text.c_str());
    }
    if (sink) sink(level, text);
}

void Log::warningOnce(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // The lock must end before warning(), which takes it again.
        if (!state().seenOnce.insert(text).second) return;
    }
    warning(text);
}

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().minimum = level;
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

void Log::resetOnceMemory() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().seenOnce.clear();
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures and uses up its argument list, hence the copy.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        out.resize(static_cast<size_t>(needed));
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    va_end(args);
    return out;
}

} // namespace engine
