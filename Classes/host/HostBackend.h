#pragma once
#include <vector>

#include "host/HostMethod.h"

// One way of reaching the host: a Java VM or the registry of C++ methods.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    // Looks the method up and calls it. False, with nothing called, when the
    // lookup fails. The arguments already match the signature; answer gets
    // the method's result (left alone for void methods).
    virtual bool invoke(const HostMethodId& method, const std::vector<HostArgument>& arguments, int& answer) = 0;
};
