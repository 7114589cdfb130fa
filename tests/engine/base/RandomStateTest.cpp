/*
 * Checks that a saved random state replays the same draws, and that text which is not a saved
 * state is refused without side effects. Both the engine's generator and the C library's lrand48
 * are drawn from, so restoring has to rewind both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Random.h"

namespace {

// The draws a level makes: the engine's generator and the 48-bit C one.
std::vector<long> draws() {
    std::vector<long> out;
    for (int i = 0; i < 5; ++i) {
        out.push_back(engine::Random::range(0, 1000000));
        out.push_back(lrand48());
        out.push_back(static_cast<long>(engine::Random::unit() * 1e6f));
    }
    return out;
}

TEST(RandomState, ASavedStateDrawsTheSameAgainAndReadingItDrawsNothing) {
    engine::Random::seed(7);
    // Moves off the seed's starting point, so that merely seeding with 7 again would not pass.
    draws();
    const std::string state = engine::Random::saveState();
    EXPECT_EQ(engine::Random::saveState(), state) << "saving draws nothing";
    const std::vector<long> first = draws();
    engine::Random::seed(99);
    ASSERT_TRUE(engine::Random::restoreState(state));
    EXPECT_EQ(engine::Random::currentSeed(), 7u);
    EXPECT_EQ(draws(), first);
}

TEST(RandomState, TextItDidNotWriteChangesNothing) {
    engine::Random::seed(3);
    const std::string state = engine::Random::saveState();
    // Too short, too long and wrongly prefixed text must all be refused whole.
    for (const std::string& bad : {std::string(), std::string("1 2 3"), state + " extra", std::string("x") + state}) {
        EXPECT_FALSE(engine::Random::restoreState(bad)) << bad.substr(0, 40);
        EXPECT_EQ(engine::Random::saveState(), state);
    }
}

} // namespace
