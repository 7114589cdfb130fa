#pragma once
#include <map>
#include <vector>

#include "host/HostBackend.h"

// Host methods that a C++ host registers under the class, name and
// signature a Java host would use, so the game calls both the same way.
class HostMethodRegistry : public HostBackend {
public:
    // Replaces a method registered under the same id. An empty function
    // removes it.
    void registerMethod(const HostMethodId& method, HostFunction function);
    bool has(const HostMethodId& method) const { return methods_.count(method) != 0; }
    void clear() { methods_.clear(); }

    bool invoke(const HostMethodId& method, const std::vector<HostArgument>& arguments, int& answer) override;

private:
    std::map<HostMethodId, HostFunction> methods_;
};
