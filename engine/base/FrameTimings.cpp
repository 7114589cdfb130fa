/*
 * Sums a count and a duration per measured part in one process-wide table, without a lock, until
 * reset() zeroes it.
 */
#include "engine/base/FrameTimings.h"

namespace engine {

FrameTimings& FrameTimings::getInstance() {
    static FrameTimings timings;
    return timings;
}

void FrameTimings::add(Part part, std::chrono::nanoseconds time) {
    Total& total = totals_[static_cast<int>(part)];
    ++total.count;
    total.time += time;
}

void FrameTimings::reset() {
    for (Total& total : totals_) total = Total{};
}

} // namespace engine
