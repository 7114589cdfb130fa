#pragma once
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after another; its duration is the sum of theirs. Each
// action starts the moment the one before it ends, in the same frame, so
// actions of duration 0 (callbacks) run in order exactly when they are
// reached, and every one of them runs even when the whole sequence has
// duration 0. The first action starts with the sequence.
//
// Null entries are skipped with a log line; an action listed twice runs as a
// copy the second time. A sequence with no action cannot be created.
// The sequence only runs forwards: progress that goes back (a curve that
// overshoots) does not undo actions that have already finished.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Sequence>(actions); }
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    // Sequence::create(move, callback, delay).
    template <class... More>
        requires(std::is_convertible_v<More, FiniteTimeAction*> && ...)
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    const char* getClassName() const override { return "Sequence"; }
    Sequence* clone() const override;
    // The reversed actions in reverse order; null if one has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    // When each action starts, in seconds from the start of the sequence.
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
