#pragma once
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include <rapidjson/document.h>

// The end state of a host run folded into one number: the board's cells, the
// level's score and counts and the stored progress of the host's dump. FNV-1a,
// 64 bits: small, and the same on every platform.
class StateHash {
public:
    void add(const std::string& text) {
        for (unsigned char c : text) {
            value_ ^= c;
            value_ *= 0x100000001b3ull;
        }
        value_ ^= 0xff;
        value_ *= 0x100000001b3ull;
    }
    void add(int number) { add(std::to_string(number)); }
    std::uint64_t value() const { return value_; }

    // A run that ends off a level (a menu, the map) has no board or level to add.
    static std::uint64_t ofDump(const rapidjson::Value& dump) {
        StateHash hash;
        if (dump.HasMember("board") && dump["board"].IsObject()) {
            for (const auto& bubble : dump["board"]["bubbles"].GetArray()) {
                hash.add(intOf(bubble, "row"));
                hash.add(intOf(bubble, "col"));
                hash.add(bubble["key"].IsString() ? bubble["key"].GetString() : "-");
                hash.add(intOf(bubble, "kind"));
                hash.add(bubble["hasBody"].GetBool() ? 1 : 0);
            }
        }
        if (dump.HasMember("level") && dump["level"].IsObject()) {
            const rapidjson::Value& level = dump["level"];
            for (const char* member : {"score", "ball_number", "stars", "sign_gain_goal", "gain_goalnum"}) {
                hash.add(intOf(level, member));
            }
            hash.add(level["outcome"]["result"].GetString());
        }
        const rapidjson::Value& progress = dump["progress"];
        hash.add(intOf(progress, "coins"));
        hash.add(intOf(progress, "unlockLevel"));
        hash.add(intOf(progress, "curLevel"));
        // Levels never played are left out, so that adding levels keeps the hash.
        for (const auto& entry : progress["levels"].GetArray()) {
            if (intOf(entry, "stars") == 0 && intOf(entry, "score") == 0) continue;
            hash.add(intOf(entry, "level"));
            hash.add(intOf(entry, "stars"));
            hash.add(intOf(entry, "score"));
        }
        return hash.value();
    }

    // As the tests write it: 0x and sixteen hex digits.
    static std::string printed(std::uint64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
        return text;
    }

private:
    static int intOf(const rapidjson::Value& object, const char* member) {
        return object.HasMember(member) && object[member].IsInt() ? object[member].GetInt() : -1;
    }

    std::uint64_t value_ = 0xcbf29ce484222325ull;
};
