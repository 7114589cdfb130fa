#pragma once
#include <string>
#include <vector>

class LevelPapasData;

// Every picture the board of a level can show, read while the level opens so
// that no frame of play decodes one: each movement of the bubbles of its
// cells and of its launcher's colours, their covers and tiles, the skill
// balls and the effects the board and its rules play by name, the aim
// guide's dots, the jars, their tubes and the fur balls.
class BoardPictures {
public:
    // Armature files of the effects the board and its rules play by name; no
    // catalogue row names them.
    static const std::vector<std::string>& effectFiles();

    static void load(const LevelPapasData& level);
    // What load reads, each once (the armature files it needs are read on
    // the way).
    static std::vector<std::string> picturePaths(const LevelPapasData& level);
};
