/*
 * Reuses the interpolation of ScaleTo and replaces only the end scales, once the start scales are
 * known.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Log.h"

namespace engine {

bool ScaleBy::init(float duration, float factorX, float factorY) {
    byX_ = factorX;
    byY_ = factorY;
    return ScaleTo::init(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

ScaleBy* ScaleBy::reverse() const {
    if (byX_ == 0.f || byY_ == 0.f) {
        Log::warning("ScaleBy::reverse: a scale by 0 has no reverse");
        return nullptr;
    }
    return create(duration_, 1.f / byX_, 1.f / byY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call has to come first: it reads the start scales and sets the end to the bare
    // factors, which are overwritten here.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

} // namespace engine
