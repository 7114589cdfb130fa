#pragma once
#include <string>

// Base64 (RFC 4648 alphabet) of the saved integers' decimal text.
//
// decode() is lenient the way stored values need it: it reads up to the end,
// the first '=' or the first character outside the alphabet, and turns a
// final group of k characters (k = 2 or 3) into k - 1 bytes; a single
// left-over character yields nothing. '_' is accepted too and read as '/'
// (the URL-safe alphabet's 63), so text written by a URL-safe encoder still
// reads back.
class Base64 {
public:
    static std::string encode(const std::string& bytes);
    static std::string decode(const std::string& text);
};
