/*
 * Declares a scale action whose start and end scales are open to subclasses, while the requested
 * scales stay private.
 */
#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to fixed scales on both axes.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return createRef<ScaleTo>(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY) {
        return createRef<ScaleTo>(duration, scaleX, scaleY);
    }
    bool init(float duration, float scaleX, float scaleY);

    const char* getClassName() const override { return "ScaleTo"; }
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Written on every start, from the target and from toX_ and toY_; a subclass may replace the
    // end after calling the base startWithTarget.
    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;

private:
    float toX_ = 1.f, toY_ = 1.f;
};

} // namespace engine
