#pragma once
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions side by side, all starting together; its duration is the
// longest of theirs, and a shorter action holds its end state until then.
// Where several actions change the same property, the one listed last wins
// each frame. Null entries, duplicates and an empty list are treated as in
// Sequence.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Spawn>(actions); }
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... More>
        requires(std::is_convertible_v<More, FiniteTimeAction*> && ...)
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    const char* getClassName() const override { return "Spawn"; }
    Spawn* clone() const override;
    // Each action reversed, the shorter ones delayed so that they end with
    // the spawn; null if one has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

} // namespace engine
