/*
 * Keeps one process-wide Mersenne Twister, seeds it together with the C generators, and saves or
 * restores its state as text. The state is shared and unlocked.
 */
#include "engine/base/Random.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {
uint32_t seedValue = 1;
std::mt19937& gen() {
    static std::mt19937 g(1);
    return g;
}
} // namespace

void Random::seed(uint32_t s) {
    seedValue = s;
    gen().seed(s);
    std::srand(s);
    srand48(static_cast<long>(s));
}

uint32_t Random::currentSeed() { return seedValue; }

std::string Random::saveState() {
    // seed48 hands back the state it replaces; putting it straight back
    // reads the 48-bit generator without a draw.
    unsigned short probe[3] = {0, 0, 0};
    unsigned short drand[3];
    // Points at the C library's own buffer, which the next seed48 overwrites, so it is copied
    // first.
    const unsigned short* old = seed48(probe);
    for (int i = 0; i < 3; ++i) drand[i] = old[i];
    seed48(drand);
    std::ostringstream out;
    // restoreState reads these fields in this same order.
    out << seedValue << ' ' << drand[0] << ' ' << drand[1] << ' ' << drand[2] << ' ' << gen();
    return out.str();
}

bool Random::restoreState(const std::string& state) {
    std::istringstream in(state);
    uint32_t seed = 0;
    unsigned short drand[3];
    // Parsing fills locals, so rejected text leaves the live generators untouched.
    std::mt19937 generator;
    in >> seed >> drand[0] >> drand[1] >> drand[2] >> generator;
    if (in.fail()) return false;
    in >> std::ws;
    // Anything but whitespace after the generator state rejects the text.
    if (!in.eof()) return false;
    seedValue = seed;
    gen() = generator;
    seed48(drand);
    return true;
}

std::mt19937& Random::generator() { return gen(); }

int Random::range(int low, int high) {
    // A reversed range returns low without using up a draw.
    if (high < low) return low;
    std::uniform_int_distribution<int> d(low, high);
    return d(gen());
}

float Random::unit() {
    std::uniform_real_distribution<float> d(0.f, 1.f);
    return d(gen());
}

} // namespace engine
