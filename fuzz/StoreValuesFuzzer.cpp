// A settings store holding random values under every key the game reads:
// each key, in turn, takes a form from the input (missing, its own type with
// a value from the whole int range or a small one, a text of random bytes,
// another type). The game then starts on it and goes through the map, the
// level start dialog, a level with shots and its skills, the level's dialogs
// (result, revive, rating prompt, pause, item shop), a coin reward and the
// coin packs.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "FuzzResources.h"
#include "app/VorodApi.h"
#include "engine/storage/SettingsStore.h"
#include "save/Base64.h"

namespace {

// The order matters: the wrong-type form steps to the next kind modulo 4, so Encoded becomes
// Integer and Float wraps round to Encoded. A new kind must raise that 4.
enum class Kind { Encoded, Integer, Bool, Float };

struct Key {
    std::string name;
    Kind kind;
};

// The list has 40 keys: 16 single ones, 18 for levels and 6 for skills. Its order decides which
// input bytes go to which key, so a change here gives saved inputs another meaning.
std::vector<Key> keysTheGameReads() {
    std::vector<Key> keys = {
        {"USER_GOLD", Kind::Encoded},          {"UNLOCK_LEVEL", Kind::Encoded},
        {"DESIGN_LEVEL_NUM", Kind::Encoded},   {"SOUND_VALUE", Kind::Encoded},
        {"MUSIC_VALUE", Kind::Encoded},        {"TheGameIsInited", Kind::Bool},
        {"SOUND_ON", Kind::Bool},              {"MUSIC_ON", Kind::Bool},
        {"COLOUR_BLIND_MODE", Kind::Bool},     {"FIRST_TIME_VALUE", Kind::Bool},
        {"HAVE_RATE", Kind::Bool},             {"HAVE_RATE_LEVEL", Kind::Integer},
        {"RATE_LEVEL", Kind::Integer},         {"GAME_RESURRECTION", Kind::Integer},
        {"SOUND_VOLUME_PERCENT", Kind::Float}, {"MUSIC_VOLUME_PERCENT", Kind::Float},
    };
    for (int level : {0, 1, 2, 3, 59, 60}) {
        for (const char* key : {"LEVEL_STAR_", "LEVEL_SCORE_", "LEVEL_HIGH_SCORE_"})
            keys.push_back({key + std::to_string(level), Kind::Encoded});
    }
    for (int skill = 0; skill < 6; ++skill) keys.push_back({"SKILL_NUM_" + std::to_string(skill), Kind::Encoded});
    return keys;
}

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Past the end it gives zeros, so a short or empty input still plays through, with the
    // remaining keys left missing.
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // First byte highest: 00 00 01 00 gives 256. The copy keeps the bit pattern, so ff ff ff ff
    // gives -1.
    int32_t word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
        int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void store(engine::SettingsStore& settings, const Key& key, Kind kind, int32_t value) {
    switch (kind) {
    case Kind::Encoded: settings.setStringForKey(key.name, Base64::encode(std::to_string(value))); break;
    case Kind::Integer: settings.setIntegerForKey(key.name, value); break;
    case Kind::Bool: settings.setBoolForKey(key.name, (value & 1) != 0); break;
    // The bits are taken as a float, not converted, so infinities and NaN are reached too:
    // 0x7f800000 is infinity, and -1 from the small form is a NaN.
    case Kind::Float: {
        float number;
        std::memcpy(&number, &value, sizeof number);
        settings.setFloatForKey(key.name, number);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame::prepare();
    static const std::vector<Key> keys = keysTheGameReads();
    Bytes bytes(data, size);
    {
        engine::SettingsStore& settings = engine::SettingsStore::getInstance();
        // The file of the previous run goes first, so that none of its values mix with this
        // input's.
        std::filesystem::remove(FuzzGame::storePath());
        settings.setFilePath(FuzzGame::storePath());
        for (const Key& key : keys) {
            switch (bytes.byte() % 6) {
            case 0: break;
            case 1: store(settings, key, key.kind, bytes.word()); break;
            // The signed byte gives -128 to 127: 200 becomes -56.
            case 2: store(settings, key, key.kind, static_cast<int8_t>(bytes.byte())); break;
            case 3: {
                // Up to 11 bytes: a length byte of 14 gives 14 % 12 = 2.
                std::string text(bytes.byte() % 12, '\0');
                for (char& c : text) c = static_cast<char>(bytes.byte());
                settings.setStringForKey(key.name, text);
                break;
            }
            case 4: store(settings, key, static_cast<Kind>((static_cast<int>(key.kind) + 1) % 4), bytes.word()); break;
            case 5: settings.setBoolForKey(key.name, true); break;
            }
        }
        // Written out before the clear, since the game starts from the file and not from these
        // values in memory.
        settings.flush();
        settings.clearForTests();
    }
    // One byte steers several choices: 7 offers native adverts (odd), opens level 1 + 7 % 3 = 2
    // and buys coin pack 1 + 7 % 5 = 3.
    const uint8_t pick = bytes.byte();

    FuzzGame::start(1, (pick & 1) != 0);
    FuzzGame::openScreen(1);
    FuzzGame::pressButtons(3, 15, pick);
    FuzzGame::openScreen(2);
    FuzzGame::pressButtons(3, 15, pick >> 1);
    FuzzGame::openLevel(1 + pick % 3);
    // Braces fix the order of the two reads, so the first aim takes the earlier byte.
    const int8_t aims[] = {static_cast<int8_t>(bytes.byte()), static_cast<int8_t>(bytes.byte())};
    FuzzGame::shoot(aims, 2);
    for (const char* skill : {"main_skill1_pic", "main_skill2_pic", "main_skill3_pic"}) {
        vorod_tap(skill, -1);
        FuzzGame::frames(15);
    }
    for (int i = 0; i < 2; ++i) {
        // The modulo keeps Count itself out: with nine dialogs, byte 20 gives 2, FreeCoins.
        const auto dialog = static_cast<FuzzGame::Dialog>(bytes.byte() % static_cast<int>(FuzzGame::Dialog::Count));
        FuzzGame::open(dialog, bytes.byte());
        FuzzGame::pressButtons(3, 15, bytes.byte());
    }
    vorod_host_coins_reward(bytes.word());
    FuzzGame::frames(40);
    vorod_host_purchase(("quillabet.coins" + std::to_string(1 + pick % 5)).c_str());
    FuzzGame::frames(10);
    rapidjson::Document state;
    FuzzGame::dump(state);
    FuzzGame::stop();
    FuzzResources::endRun();
    return 0;
}
