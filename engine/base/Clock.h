#pragma once

namespace engine {

// Where the game's "now" comes from: the time of day in live runs, simulated
// time (advanced by each frame's dt) in headless runs and tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds; only differences are meaningful.
    virtual double now() const = 0;
    // Called by the director once per frame with that frame's dt.
    virtual void advance(double dt) = 0;
};

class SystemClock : public Clock {
public:
    double now() const override;
    void advance(double) override {}
};

class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double start = 0.0) : now_(start) {}
    double now() const override { return now_; }
    void advance(double dt) override { now_ += dt; }

private:
    double now_;
};

} // namespace engine
