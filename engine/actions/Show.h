/*
 * Declares an instant action without settings of its own, so init cannot fail and a clone is
 * simply a new object.
 */
#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create() { return createRef<Show>(); }
    bool init() { return true; }

    const char* getClassName() const override { return "Show"; }
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

} // namespace engine
