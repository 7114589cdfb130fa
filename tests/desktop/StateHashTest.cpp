#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <ostream>
#include <string>

#include "support/HostRun.h"
#include "support/TempFolder.h"

// A fixed script on a fixed level ends in a fixed state across commits: the
// board's cells, the level's score and counts and the stored progress are
// folded into one hash that is kept here. A change that alters the game on
// purpose (a rule, the physics, a level file) sets the new hash in the same
// commit and says why in its message; any other change must leave it alone.
namespace {

struct HashCase {
    const char* name;
    const char* script;
    const char* seed;
    const char* frames;
    std::uint64_t hash;
};

// FNV-1a, 64 bits: small, and the same on every platform.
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

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

int intOf(const rapidjson::Value& object, const char* member) {
    return object.HasMember(member) && object[member].IsInt() ? object[member].GetInt() : -1;
}

std::uint64_t hashOf(const rapidjson::Document& dump) {
    StateHash hash;
    const rapidjson::Value& board = dump["board"];
    for (const auto& bubble : board["bubbles"].GetArray()) {
        hash.add(intOf(bubble, "row"));
        hash.add(intOf(bubble, "col"));
        hash.add(bubble["key"].IsString() ? bubble["key"].GetString() : "-");
        hash.add(intOf(bubble, "kind"));
        hash.add(bubble["hasBody"].GetBool() ? 1 : 0);
    }
    const rapidjson::Value& level = dump["level"];
    for (const char* member : {"score", "ball_number", "stars", "sign_gain_goal", "gain_goalnum"}) {
        hash.add(intOf(level, member));
    }
    hash.add(level["outcome"]["result"].GetString());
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

void PrintTo(const HashCase& c, std::ostream* out) { *out << c.name; }

class StateHashAcrossCommits : public ::testing::TestWithParam<HashCase> {};

TEST_P(StateHashAcrossCommits, AFixedScriptEndsInTheStoredState) {
    const HashCase& c = GetParam();
    TempFolder folder;
    HostRun host(folder);
    const HostRun::Result run =
        host.headless({"--level", "1", "--seed", c.seed, "--frames", c.frames, "--script",
                       std::string(VOROD_SOURCE_DIR "/tests/desktop/scripts/") + c.script});
    ASSERT_TRUE(run.succeeded());
    const rapidjson::Document& dump = run.dump;
    ASSERT_TRUE(dump["board"].IsObject() && dump["level"].IsObject() && dump["progress"].IsObject());
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016" PRIx64 "ull", hashOf(dump));
    EXPECT_EQ(hashOf(dump), c.hash) << "state hash is now " << printed;
}

// The won game stores stars, score and the unlock; the lost one leaves a
// board full of bubbles.
INSTANTIATE_TEST_SUITE_P(LevelOne, StateHashAcrossCommits,
                         ::testing::Values(HashCase{"Won", "level1_win.json", "5", "2000", 0xfdcb09734799ffa5ull},
                                           HashCase{"Lost", "level1_lose.json", "6", "6200", 0x978096bd13641912ull}),
                         [](const ::testing::TestParamInfo<HashCase>& info) { return info.param.name; });

} // namespace
