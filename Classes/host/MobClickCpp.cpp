/*
 * Collects analytics records in a bounded in-memory list and, when a record file is set, also as
 * JSON lines waiting to be appended to it. Every report passes through add, which stamps it with
 * the director's clock; flush, run by the scheduled pump, empties the waiting text. Starting also
 * registers a host function, so event calls made through the host bridge land in the same records.
 * All of this shares one State object.
 */
#include "host/MobClickCpp.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/files/AppendOnlyFile.h"
#include "host/HostBridge.h"

namespace umeng {

namespace {

struct State {
    std::string file;
    std::deque<MobClickCpp::Record> records;
    // Independent of records: trimming or clearing the list does not remove lines still waiting
    // for the file.
    std::string pendingLines;
    bool started = false;
    // Set after a failed write; from then on add collects no more lines until another
    // setRecordFile call.
    bool fileFailed = false;
    bool muted = false;
};

State& state() {
    static State s;
    return s;
}

const char kPumpKey[] = "analytics_pump";
constexpr size_t kRecordLimit = 10000;

// The writer escapes line breaks inside strings, so each record stays on one line, such as
// {"kind":"event","name":"a","label":"b","value":3,"time":1.5}.
std::string toJsonLine(const MobClickCpp::Record& record) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("kind");
    writer.String(record.kind.c_str(), static_cast<rapidjson::SizeType>(record.kind.size()));
    writer.Key("name");
    writer.String(record.name.c_str(), static_cast<rapidjson::SizeType>(record.name.size()));
    writer.Key("label");
    writer.String(record.label.c_str(), static_cast<rapidjson::SizeType>(record.label.size()));
    writer.Key("value");
    writer.Int(record.value);
    writer.Key("time");
    writer.Double(record.time);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

void add(const char* kind, const char* name, const char* label = "", int value = 0) {
    State& s = state();
    if (s.muted) return;
    MobClickCpp::Record record;
    record.kind = kind;
    // A null pointer becomes empty text, since building a std::string from null is undefined.
    record.name = name ? name : "";
    record.label = label ? label : "";
    record.value = value;
    record.time = engine::Director::getInstance().getClock().now();
    // Must come before the move below, which leaves the record's strings unspecified. Without a
    // usable file nothing is collected, so the text cannot grow unwritten.
    if (!s.file.empty() && !s.fileFailed) s.pendingLines += toJsonLine(record);
    s.records.push_back(std::move(record));
    while (s.records.size() > kRecordLimit) s.records.pop_front();
}

// The game's event calls end here on hosts without a Java event class.
int recordHostEvent(const std::vector<HostArgument>& arguments) {
    // The bridge has already matched the arguments to the registered signature, two strings and an
    // int; std::get would throw on another type.
    if (arguments.size() == 3) {
        MobClickCpp::event(std::get<std::string>(arguments[0]).c_str(), std::get<std::string>(arguments[1]).c_str(),
                           std::get<int>(arguments[2]));
    }
    return 0;
}

} // namespace

void MobClickCpp::setMuted(bool muted) { state().muted = muted; }

void MobClickCpp::setRecordFile(const std::string& path) {
    // Lines collected so far belong to the old file, so they are written before the path changes.
    flush();
    state().file = path;
    // A failure counts against one path only; the new one gets its own attempt and its own
    // warning.
    state().fileFailed = false;
}

const std::string& MobClickCpp::getRecordFile() { return state().file; }

void MobClickCpp::doNotCallItFromYourCode(const char* appKey, const char* channelId) {
    state().started = true;
    const HostMethodId eventMethod{"com/common/utils/UmengEvent", "onEvent", "(Ljava/lang/String;Ljava/lang/String;I)I"};
    HostMethodRegistry& registry = HostBridge::getInstance().registry();
    // registerMethod would replace an existing entry, so a method the host registered earlier is
    // kept by this check.
    if (!registry.has(eventMethod)) registry.registerMethod(eventMethod, recordHostEvent);
    // The record and the dump show only the key's tail: enough to tell which
    // key a build used, without writing the key itself to files.
    const std::string key = appKey ? appKey : "";
    // A ten-character key "abcdefghij" becomes "******ghij"; one of four characters or fewer, such
    // as "abc", is starred completely.
    const std::string masked =
        key.size() > 4 ? std::string(key.size() - 4, '*') + key.substr(key.size() - 4) : std::string(key.size(), '*');
    add("start", masked.c_str(), channelId);
}

void MobClickCpp::startWithAppkey(const char* appKey, const char* channelId) {
    // The state's address and kPumpKey together identify the pump; reset needs the same pair to
    // remove it.
    engine::Director::getInstance().getScheduler().schedule([](float dt) { mainloop(dt); }, &state(), kPumpKey, 0.f,
                                                             engine::Scheduler::kRepeatForever, 0.f, false);
    doNotCallItFromYourCode(appKey, channelId);
}

bool MobClickCpp::isStarted() { return state().started; }

void MobClickCpp::mainloop(float /*dt*/) { flush(); }

void MobClickCpp::applicationDidEnterBackground() { add("background", ""); }
void MobClickCpp::applicationWillEnterForeground() { add("foreground", ""); }
void MobClickCpp::startLevel(const char* level) { add("startLevel", level); }
void MobClickCpp::finishLevel(const char* level) { add("finishLevel", level); }
void MobClickCpp::failLevel(const char* level) { add("failLevel", level); }
void MobClickCpp::setUserLevel(int level) { add("userLevel", "", "", level); }
void MobClickCpp::event(const char* eventId, const char* label, int value) { add("event", eventId, label, value); }

const std::deque<MobClickCpp::Record>& MobClickCpp::records() { return state().records; }

// Swapped out: clear() would keep the block map the records grew.
void MobClickCpp::clearRecords() { std::deque<Record>().swap(state().records); }

void MobClickCpp::flush() {
    State& s = state();
    // Returns early on frames without new records, so the file is not touched for nothing.
    if (s.pendingLines.empty() || s.file.empty()) return;
    std::string error;
    if (!engine::AppendOnlyFile::append(s.file, s.pendingLines, error)) {
        // Once per file: the game goes on without the record file.
        if (!s.fileFailed) engine::Log::warning("analytics: cannot write " + s.file + ": " + error);
        s.fileFailed = true;
    }
    // Cleared after a failed write too: those lines are dropped rather than retried each frame.
    s.pendingLines.clear();
}

void MobClickCpp::reset() {
    State& s = state();
    engine::Director::getInstance().getScheduler().unschedule(kPumpKey, &s);
    // Assigned in place, so the object keeps the address used as scheduler target; muting ends
    // here as well.
    s = State();
}

} // namespace umeng
