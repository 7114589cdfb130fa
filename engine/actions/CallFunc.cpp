/*
 * Refuses an empty function at creation, so update() can call function_ unchecked while a target
 * is set.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"

namespace engine {

bool CallFunc::init(Function function) {
    if (!function) {
        Log::error("CallFunc::create: empty function");
        return false;
    }
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float) {
    if (target_) function_();
}

} // namespace engine
