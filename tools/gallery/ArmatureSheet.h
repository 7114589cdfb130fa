#pragma once
#include <string>
#include <vector>

// One picture per armature: a row per movement, each row showing the
// movement at five moments from its first to its last frame.
class ArmatureSheet {
public:
    // Armature names declared in an armature file (read without the engine's
    // cache, so the gallery lists exactly what the file holds).
    static std::vector<std::string> armatureNames(const std::string& relativeFile);
    // Renders one armature's sheet to outputPng; false (logged) on failure.
    static bool render(const std::string& armatureName, const std::string& outputPng);
};
