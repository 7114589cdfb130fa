#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "support/HostRun.h"
#include "support/StateHash.h"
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
    EXPECT_EQ(StateHash::ofDump(dump), c.hash) << "state hash is now " << StateHash::printed(StateHash::ofDump(dump));
}

// The won game stores stars, score and the unlock; the lost one leaves a
// board full of bubbles.
INSTANTIATE_TEST_SUITE_P(LevelOne, StateHashAcrossCommits,
                         ::testing::Values(HashCase{"Won", "level1_win.json", "5", "2000", 0x8decdc74f46ed6bdull},
                                           HashCase{"Lost", "level1_lose.json", "6", "6200", 0x978096bd13641912ull}),
                         [](const ::testing::TestParamInfo<HashCase>& info) { return info.param.name; });

} // namespace
