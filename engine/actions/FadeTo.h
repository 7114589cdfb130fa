#pragma once
#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's own opacity (0..255) from its value at the start to
// a fixed value, rounded to the nearest step.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return createRef<FadeTo>(duration, opacity); }
    bool init(float duration, uint8_t opacity);

    const char* getClassName() const override { return "FadeTo"; }
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

} // namespace engine
