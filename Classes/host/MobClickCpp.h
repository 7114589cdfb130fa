#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace umeng {

// Stands in for the closed analytics library the game was written against,
// with the calls the game makes. It keeps every record in memory (for tests
// and state dumps) and appends them, one JSON object a line, to a record
// file written out by the per-frame pump.
//
// Started, it also answers the host's event class ("onEvent" of
// "com/common/utils/UmengEvent") in the host registry, so that on a host
// without Java the game's events are recorded here; a C++ host may register
// its own method instead.
class MobClickCpp {
public:
    struct Record {
        std::string kind;  // "start", "startLevel", "finishLevel", "failLevel", "userLevel",
                           // "background", "foreground", "event"
        std::string name;  // level name, event id, app key for "start"
        std::string label; // event label, channel for "start"
        int value = 0;     // user level, event value
        double time = 0;   // the director's clock
    };

    // Empty: records stay in memory only.
    static void setRecordFile(const std::string& path);
    static const std::string& getRecordFile();

    // Start with the application key and the store channel.
    static void doNotCallItFromYourCode(const char* appKey, const char* channelId);
    // Installs the per-frame pump on the director's scheduler and starts.
    static void startWithAppkey(const char* appKey, const char* channelId);
    static bool isStarted();

    // The per-frame pump: writes the records made since the last frame.
    static void mainloop(float dt);

    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    static void startLevel(const char* level);
    static void finishLevel(const char* level);
    static void failLevel(const char* level);
    static void setUserLevel(int level);
    static void event(const char* eventId, const char* label, int value);

    static const std::deque<Record>& records();
    // Drops the in-memory records only: lines not yet written still reach the
    // record file and the started state stays.
    static void clearRecords();
    // Writes what is pending (shutdown).
    static void flush();
    // While muted nothing is recorded: a level replayed to where the game
    // was killed reports nothing a second time.
    static void setMuted(bool muted);
    // Drops the records, the pending lines, the file and the started state.
    static void reset();
};

} // namespace umeng
