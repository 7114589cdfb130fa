#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// Where a frame's time goes, summed over a run with the steady clock: the
// host's whole frame, the board's frame update, and the physics step inside
// it. Read by the headless dump; costs two clock reads per measured part.
class FrameTimings {
public:
    enum class Part { Frame = 0, BoardUpdate = 1, Physics = 2 };
    static constexpr int kParts = 3;

    struct Total {
        int64_t count = 0;
        std::chrono::nanoseconds time{0};
    };

    // Adds the time from its making to its end to one part.
    class Measure {
    public:
        explicit Measure(Part part) : part_(part), start_(std::chrono::steady_clock::now()) {}
        ~Measure() { FrameTimings::getInstance().add(part_, std::chrono::steady_clock::now() - start_); }
        Measure(const Measure&) = delete;
        Measure& operator=(const Measure&) = delete;

    private:
        Part part_;
        std::chrono::steady_clock::time_point start_;
    };

    static FrameTimings& getInstance();

    void add(Part part, std::chrono::nanoseconds time);
    Total total(Part part) const { return totals_[static_cast<int>(part)]; }
    // A new run starts from nothing.
    void reset();

private:
    Total totals_[kParts];
};

} // namespace engine
