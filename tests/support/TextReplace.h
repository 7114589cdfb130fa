#pragma once
// One edit of a known good text, for tests that damage a file one way at a
// time. A `from` that is not there fails the test that asked.
#include <gtest/gtest.h>

#include <string>

inline std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no \"" << from << "\" to replace";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
