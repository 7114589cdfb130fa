#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent; with cleanup (the default) its
// actions, this one included, stop and its scheduled callbacks end.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true) { return createRef<RemoveSelf>(cleanup); }
    bool init(bool cleanup) {
        cleanup_ = cleanup;
        return true;
    }

    const char* getClassName() const override { return "RemoveSelf"; }
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float t) override;

private:
    bool cleanup_ = true;
};

} // namespace engine
