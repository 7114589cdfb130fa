#pragma once
#include <string>

// A layout file drawn on a 720 x 1280 screen, as a screen would show it.
class LayoutSnapshot {
public:
    static bool render(const std::string& relativeFile, const std::string& outputPng);
};
