#pragma once
#include <functional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

// A host method as the host names it: a class ("com/trovalink/OpMain"), a
// method name and its JNI signature ("(Ljava/lang/String;I)I").
struct HostMethodId {
    std::string className;
    std::string name;
    std::string signature;

    bool operator<(const HostMethodId& other) const {
        return std::tie(className, name, signature) < std::tie(other.className, other.name, other.signature);
    }
    bool operator==(const HostMethodId& other) const = default;
};

// One argument of a host call: a Java int, float or string.
using HostArgument = std::variant<int, float, std::string>;

// A host method written in C++. Its answer is the method's result: 0 / 1
// for booleans, the value for ints; ignored for void methods.
using HostFunction = std::function<int(const std::vector<HostArgument>& arguments)>;
