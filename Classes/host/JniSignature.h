#pragma once
#include <string>
#include <vector>

#include "host/HostMethod.h"

// The parts of a JNI method signature that host calls use: parameters of
// type int, float or String, and a void, boolean, int or float result.
class JniSignature {
public:
    enum class Type { Void, Boolean, Int, Float, String };

    // False for a malformed signature or one with a type host calls never use.
    static bool parse(const std::string& text, JniSignature& out);

    const std::vector<Type>& parameters() const { return parameters_; }
    Type result() const { return result_; }
    // The arguments have the parameters' types, in order (a Java boolean
    // parameter takes an int).
    bool accepts(const std::vector<HostArgument>& arguments) const;

private:
    std::vector<Type> parameters_;
    Type result_ = Type::Void;
};
