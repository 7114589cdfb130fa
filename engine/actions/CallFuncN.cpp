/*
 * Keeps a non-empty function and hands it the current target on update; without a target the call
 * is skipped.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/base/Log.h"

namespace engine {

bool CallFuncN::init(Function function) {
    if (!function) {
        Log::error("CallFuncN::create: empty function");
        return false;
    }
    function_ = std::move(function);
    return true;
}

void CallFuncN::update(float) {
    if (target_) function_(target_);
}

} // namespace engine
