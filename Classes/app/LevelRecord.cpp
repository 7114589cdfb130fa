/*
 * Turns a level's record into JSON text and back, and moves that text to and from a file. Writing
 * goes from writeFile through toJson to an atomic replace; reading goes from readFile, which
 * screens the file, to fromJson, which tests types before it takes values. The two sides are tied
 * together by the key strings and the kind names, so a change on one side needs the same change on
 * the other. Readers stop at the first problem and leave its reason in the caller's why.
 */
#include "app/LevelRecord.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/files/AtomicFileWriter.h"
#include "engine/files/JsonText.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Kind = LevelRecord::Event::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// The names are part of the file format: renaming one makes existing records that use it
// unreadable. A new kind needs a row here and a case in both toJson and readEvent.
constexpr KindName kKindNames[] = {{Kind::Touch, "touch"},         {Kind::Key, "key"},       {Kind::Aim, "aim"},
                                   {Kind::Background, "background"}, {Kind::Coins, "coins"},   {Kind::Purchase, "purchase"},
                                   {Kind::KeyDown, "keyDown"},       {Kind::KeyUp, "keyUp"},   {Kind::PadButton, "padButton"},
                                   {Kind::PadAxis, "padAxis"}};

const char* nameOf(Kind kind) {
    for (const KindName& entry : kKindNames)
        if (entry.kind == kind) return entry.name;
    return "";
}

bool kindOf(const char* name, Kind& out) {
    for (const KindName& entry : kKindNames) {
        if (std::strcmp(entry.name, name) == 0) {
            out = entry.kind;
            return true;
        }
    }
    return false;
}

void writeString(Writer& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeInt(Writer& w, const char* key, int value) {
    w.Key(key);
    w.Int(value);
}

void writeBool(Writer& w, const char* key, bool value) {
    w.Key(key);
    w.Bool(value);
}

// A float widened to a double reads back exactly.
void writeFloat(Writer& w, const char* key, float value) {
    w.Key(key);
    w.Double(value);
}

// Reads of one object's members; the first miss names the member.
class Fields {
public:
    // Holds the object and why by reference, so both must outlive it. The where text is a prefix
    // such as "event 3: " put before each reason.
    Fields(const rapidjson::Value& object, std::string where, std::string& why)
        : object_(object), where_(std::move(where)), why_(why) {}

    // Takes only a number written without a fraction that fits an int: 3.0 and 3000000000 both
    // fail, and out then keeps its value.
    bool integer(const char* key, int& out) const {
        const rapidjson::Value* v = find(key);
        if (!v || !v->IsInt()) return fail(key, "a whole number");
        out = v->GetInt();
        return true;
    }
    bool bigInteger(const char* key, long long& out) const {
        const rapidjson::Value* v = find(key);
        if (!v || !v->IsInt64()) return fail(key, "a whole number");
        out = v->GetInt64();
        return true;
    }
    bool boolean(const char* key, bool& out) const {
        const rapidjson::Value* v = find(key);
        if (!v || !v->IsBool()) return fail(key, "true or false");
        out = v->GetBool();
        return true;
    }
    // Whole numbers pass too. The value is narrowed before the second check: 1e39 is finite as a
    // double but beyond a float's largest value, about 3.4e38, so it is refused, with out already
    // overwritten.
    bool number(const char* key, float& out) const {
        const rapidjson::Value* v = find(key);
        if (!v || !v->IsNumber() || !std::isfinite(v->GetDouble())) return fail(key, "a number");
        out = static_cast<float>(v->GetDouble());
        return std::isfinite(out) || fail(key, "a number a float holds");
    }
    bool text(const char* key, std::string& out) const {
        const rapidjson::Value* v = find(key);
        if (!v || !v->IsString()) return fail(key, "text");
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    const rapidjson::Value* array(const char* key) const {
        const rapidjson::Value* v = find(key);
        if (!v || !v->IsArray()) {
            fail(key, "a list");
            return nullptr;
        }
        return v;
    }
    const rapidjson::Value* object(const char* key) const {
        const rapidjson::Value* v = find(key);
        if (!v || !v->IsObject()) {
            fail(key, "an object");
            return nullptr;
        }
        return v;
    }

private:
    // Null stands for a missing member and also for a value that is no object at all. That test
    // has to come first, since FindMember requires an object; thanks to it a list item like 7
    // fails with a reason.
    const rapidjson::Value* find(const char* key) const {
        if (!object_.IsObject()) return nullptr;
        const auto member = object_.FindMember(key);
        return member == object_.MemberEnd() ? nullptr : &member->value;
    }
    bool fail(const char* key, const char* what) const {
        why_ = where_ + "\"" + key + "\" is not " + what;
        return false;
    }

    const rapidjson::Value& object_;
    std::string where_;
    std::string& why_;
};

// Some keys differ from the field names, such as freeRevive for freeFuhuo, and must match what
// toJson writes. The && chain stops at the first failure, so why names that member; fields read
// before it are already set in out.
bool readLevelStart(const rapidjson::Value& value, GlobalData::LevelStart& out, std::string& why) {
    const Fields f(value, "levelStart: ", why);
    const rapidjson::Value* skills = f.array("skills");
    if (!skills) return false;
    if (skills->Size() != 3) {
        why = "levelStart: \"skills\" does not hold three flags";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        if (!(*skills)[i].IsBool()) {
            why = "levelStart: \"skills\" holds something but true or false";
            return false;
        }
        out.skills[i] = (*skills)[i].GetBool();
    }
    return f.integer("giftBubbleNum", out.giftBubbleNum) && f.boolean("giftShow", out.giftShow) &&
           f.boolean("giftOrGame", out.giftOrGame) && f.boolean("freeRevive", out.freeFuhuo) &&
           f.integer("gameResults", out.gameResut) && f.integer("buySkillType", out.buySkillType) &&
           f.integer("pauseCount", out.pauseCount) && f.boolean("gameWin", out.gameWin) &&
           f.integer("gainScore", out.currentGainScore) && f.integer("gainStars", out.currentGainStar) &&
           f.boolean("opa", out.opa);
}

// The step and type come first because the type decides which other members are required. Members
// a kind does not use keep their defaults, and extra ones in the JSON are ignored. The step's
// range is left to fromJson, which knows the event before it and the frame count.
bool readEvent(const rapidjson::Value& value, size_t index, LevelRecord::Event& out, std::string& why) {
    const Fields f(value, "event " + std::to_string(index) + ": ", why);
    std::string kind;
    if (!f.bigInteger("step", out.step) || !f.text("type", kind)) return false;
    if (!kindOf(kind.c_str(), out.kind)) {
        why = "event " + std::to_string(index) + ": unknown type \"" + kind + "\"";
        return false;
    }
    switch (out.kind) {
    case Kind::Touch:
        return f.integer("phase", out.phase) && f.integer("id", out.id) && f.number("x", out.x) &&
               f.number("y", out.y);
    case Kind::Key: return f.integer("key", out.id);
    case Kind::Aim: return f.number("degrees", out.x);
    case Kind::Background: return true;
    case Kind::Coins: return f.integer("coins", out.id);
    case Kind::Purchase: return f.text("product", out.product);
    case Kind::KeyDown: return f.integer("code", out.id) && f.integer("modifiers", out.phase);
    case Kind::KeyUp: return f.integer("code", out.id);
    case Kind::PadButton: return f.integer("button", out.id) && f.integer("down", out.phase);
    case Kind::PadAxis: return f.integer("axis", out.id) && f.number("value", out.x);
    }
    return false;
}

} // namespace

std::string LevelRecord::pathFor(const std::string& storeFile) {
    return storeFile.empty() ? std::string() : storeFile + ".level.json";
}

// Mixes in each byte by XOR and then multiplies, letting the product wrap at 64 bits. The
// constants and the order of the steps decide the fingerprints in existing records, so changing
// them makes takeUnfinished treat the level files as changed and drop those records.
std::string LevelRecord::fingerprintOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    // Unsigned, so that a byte such as 0xC3 enters as 195; a signed char would be sign-extended
    // and flip the upper 56 bits as well.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Adds up the runs, so {3, 1/60} and {1, 1/30} make 4 steps. The sum is also the number of the
// step that comes next, which is how LevelRecorder::add stamps events.
long long LevelRecord::stepCount() const {
    long long steps = 0;
    for (const Frames& run : frames) steps += run.count;
    return steps;
}

// Only the last run can grow, which keeps the frames in order: lengths a, a, b, a become {2, a},
// {1, b}, {1, a}. Comparing bytes also keeps 0 and -0 in separate runs, though == calls them
// equal.
void LevelRecord::addFrame(float dt) {
    // Bit for bit: a headless run's frames are one run, a window's are many.
    if (!frames.empty() && std::memcmp(&frames.back().dt, &dt, sizeof dt) == 0) {
        ++frames.back().count;
    } else {
        frames.push_back({1, dt});
    }
}

std::string LevelRecord::toJson() const {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeString(w, "format", kFormat);
    writeInt(w, "version", kFormatVersion);
    writeString(w, "gameVersion", gameVersion);
    writeInt(w, "level", level);
    writeString(w, "levelFile", levelFile);
    writeString(w, "random", random);
    w.Key("levelStart");
    w.StartObject();
    writeInt(w, "giftBubbleNum", levelStart.giftBubbleNum);
    writeBool(w, "giftShow", levelStart.giftShow);
    writeBool(w, "giftOrGame", levelStart.giftOrGame);
    writeBool(w, "freeRevive", levelStart.freeFuhuo);
    writeInt(w, "gameResults", levelStart.gameResut);
    writeInt(w, "buySkillType", levelStart.buySkillType);
    w.Key("skills");
    w.StartArray();
    for (bool skill : levelStart.skills) w.Bool(skill);
    w.EndArray();
    writeInt(w, "pauseCount", levelStart.pauseCount);
    writeBool(w, "gameWin", levelStart.gameWin);
    writeInt(w, "gainScore", levelStart.currentGainScore);
    writeInt(w, "gainStars", levelStart.currentGainStar);
    writeBool(w, "opa", levelStart.opa);
    w.EndObject();
    writeBool(w, "videoReady", videoReady);
    writeInt(w, "coinsReward", coinsReward);
    w.Key("store");
    w.StartArray();
    for (const engine::SettingsStore::Entry& entry : store) {
        w.StartObject();
        writeString(w, "key", entry.key);
        writeString(w, "type", entry.type);
        writeString(w, "value", entry.value);
        w.EndObject();
    }
    w.EndArray();
    w.Key("frames");
    w.StartArray();
    // Each run becomes a pair, count before seconds, so an hour of equal frames at 60 per second
    // takes one pair that starts with 216000 instead of 216000 numbers.
    for (const Frames& run : frames) {
        w.StartArray();
        w.Int64(run.count);
        w.Double(run.dt);
        w.EndArray();
    }
    w.EndArray();
    w.Key("events");
    w.StartArray();
    for (const Event& event : events) {
        w.StartObject();
        w.Key("step");
        w.Int64(event.step);
        w.Key("type");
        w.String(nameOf(event.kind));
        // Writes just the members this kind uses, under the keys readEvent asks for. A key missing
        // here makes the whole record unreadable, not only the event.
        switch (event.kind) {
        case Kind::Touch:
            writeInt(w, "phase", event.phase);
            writeInt(w, "id", event.id);
            writeFloat(w, "x", event.x);
            writeFloat(w, "y", event.y);
            break;
        case Kind::Key: writeInt(w, "key", event.id); break;
        case Kind::Aim: writeFloat(w, "degrees", event.x); break;
        case Kind::Background: break;
        case Kind::Coins: writeInt(w, "coins", event.id); break;
        case Kind::Purchase: writeString(w, "product", event.product); break;
        case Kind::KeyDown:
            writeInt(w, "code", event.id);
            writeInt(w, "modifiers", event.phase);
            break;
        case Kind::KeyUp: writeInt(w, "code", event.id); break;
        case Kind::PadButton:
            writeInt(w, "button", event.id);
            writeInt(w, "down", event.phase);
            break;
        case Kind::PadAxis:
            writeInt(w, "axis", event.id);
            writeFloat(w, "value", event.x);
            break;
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("hostAnswers");
    w.StartArray();
    for (const HostAnswer& answer : hostAnswers) {
        w.StartArray();
        w.String(answer.className.c_str());
        w.String(answer.name.c_str());
        w.String(answer.signature.c_str());
        w.Bool(answer.found);
        w.Int(answer.answer);
        w.EndArray();
    }
    w.EndArray();
    writeInt(w, "shotsLeft", shotsLeft);
    writeInt(w, "score", score);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Resets out first, so nothing of an earlier record survives. After a false return it may hold
// part of the new one and must not be taken for a record.
bool LevelRecord::fromJson(const std::string& text, LevelRecord& out, std::string& why) {
    out = LevelRecord();
    // Full precision: every frame length and touch must read back bit for bit.
    rapidjson::Document doc;
    if (!engine::JsonText::parse<rapidjson::kParseFullPrecisionFlag>(doc, text)) {
        why = "not valid JSON: " + engine::JsonText::errorText(doc);
        return false;
    }
    const Fields f(doc, "", why);
    std::string format;
    int version = 0;
    if (!doc.IsObject() || !f.text("format", format) || format != kFormat) {
        why = "not a level record";
        return false;
    }
    if (!f.integer("version", version)) return false;
    // Checked before the remaining members, so a record of another format is refused for its
    // version and not for a member that format lacks.
    if (version != kFormatVersion) {
        why = "record format " + std::to_string(version) + ", not " + std::to_string(kFormatVersion);
        return false;
    }
    if (!f.text("gameVersion", out.gameVersion) || !f.integer("level", out.level) ||
        !f.text("levelFile", out.levelFile) || !f.text("random", out.random) ||
        !f.boolean("videoReady", out.videoReady) || !f.integer("coinsReward", out.coinsReward) ||
        !f.integer("shotsLeft", out.shotsLeft) || !f.integer("score", out.score)) {
        return false;
    }
    if (out.level < 1) {
        why = "level " + std::to_string(out.level) + " is no level";
        return false;
    }
    const rapidjson::Value* levelStart = f.object("levelStart");
    if (!levelStart || !readLevelStart(*levelStart, out.levelStart, why)) return false;

    const rapidjson::Value* store = f.array("store");
    if (!store) return false;
    for (const rapidjson::Value& item : store->GetArray()) {
        engine::SettingsStore::Entry entry;
        const Fields e(item, "store entry: ", why);
        if (!e.text("key", entry.key) || !e.text("type", entry.type) || !e.text("value", entry.value)) return false;
        out.store.push_back(std::move(entry));
    }

    const rapidjson::Value* frames = f.array("frames");
    if (!frames) return false;
    for (const rapidjson::Value& item : frames->GetArray()) {
        // The tests run left to right, each making the next one legal: item[0] needs a list of
        // two, GetInt64 needs an integer. A count below 1 is refused, so a run cannot lower
        // stepCount; a length of 0 is allowed.
        if (!item.IsArray() || item.Size() != 2 || !item[0].IsInt64() || item[0].GetInt64() < 1 ||
            !item[1].IsNumber() || !std::isfinite(item[1].GetDouble()) || item[1].GetDouble() < 0.0) {
            why = "a run of frames is not [count, seconds]";
            return false;
        }
        out.frames.push_back({item[0].GetInt64(), static_cast<float>(item[1].GetDouble())});
    }
    const long long steps = out.stepCount();

    const rapidjson::Value* events = f.array("events");
    if (!events) return false;
    long long lastStep = 0;
    for (const rapidjson::Value& item : events->GetArray()) {
        Event event;
        if (!readEvent(item, out.events.size(), event, why)) return false;
        // Steps may repeat and may equal the total, which marks an input that came after the last
        // recorded frame. With 120 steps, events at 5, 5 and 120 pass; 4 after 5, or 121, fails.
        // As lastStep starts at 0, negative steps fail too.
        if (event.step < lastStep || event.step > steps) {
            why = "event " + std::to_string(out.events.size()) + " comes out of order or after the last frame";
            return false;
        }
        lastStep = event.step;
        out.events.push_back(std::move(event));
    }

    const rapidjson::Value* answers = f.array("hostAnswers");
    if (!answers) return false;
    for (const rapidjson::Value& item : answers->GetArray()) {
        // The getters of rapidjson assert on a wrong type, so all five items are tested before one
        // is read.
        if (!item.IsArray() || item.Size() != 5 || !item[0].IsString() || !item[1].IsString() ||
            !item[2].IsString() || !item[3].IsBool() || !item[4].IsInt()) {
            why = "a host answer is not [class, method, signature, found, answer]";
            return false;
        }
        out.hostAnswers.push_back(
            {item[0].GetString(), item[1].GetString(), item[2].GetString(), item[3].GetBool(), item[4].GetInt()});
    }
    return true;
}

bool LevelRecord::writeFile(const std::string& path, std::string& why) const {
    engine::AtomicFileWriter writer(path);
    if (writer.replace(toJson())) return true;
    why = writer.error();
    return false;
}

// Clears why first because an empty reason tells takeUnfinished that there is no record to drop.
bool LevelRecord::readFile(const std::string& path, LevelRecord& out, std::string& why) {
    why.clear();
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
    // A folder or a pipe would pass stat, and opening a pipe could block until someone writes to
    // it.
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        why = "larger than 64 MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit and ends here, so it is
    // reported as unreadable rather than parsed as empty text.
    if (!in && !in.eof()) {
        why = "cannot be read";
        return false;
    }
    return fromJson(text, out, why);
}
