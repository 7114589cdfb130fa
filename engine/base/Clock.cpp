/*
 * Reads the wall clock as fractional seconds since the system clock's epoch.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine
