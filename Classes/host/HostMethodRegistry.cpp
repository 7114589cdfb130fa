#include "host/HostMethodRegistry.h"

void HostMethodRegistry::registerMethod(const HostMethodId& method, HostFunction function) {
    if (!function) {
        methods_.erase(method);
        return;
    }
    methods_[method] = std::move(function);
}

bool HostMethodRegistry::invoke(const HostMethodId& method, const std::vector<HostArgument>& arguments, int& answer) {
    const auto found = methods_.find(method);
    if (found == methods_.end()) return false;
    // A copy, so that a method may replace itself while it runs.
    const HostFunction function = found->second;
    answer = function(arguments);
    return true;
}
