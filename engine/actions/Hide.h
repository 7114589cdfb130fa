/*
 * Hides a node as one instant step among other actions; it holds no settings, so cloning just
 * creates another and init() cannot fail.
 */
#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create() { return createRef<Hide>(); }
    bool init() { return true; }

    const char* getClassName() const override { return "Hide"; }
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

} // namespace engine
