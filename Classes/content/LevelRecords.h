#pragma once
#include <string>

// Records of a level file ("Level/Level_%d.json"). Field names are the
// file's member names. Plain values, copied freely.

// One bubble of the starting board, in grid cell (x = row, y = column).
struct LEVELDATA {
    std::string key = "N";
    int x = 0;
    int y = 0;
    int T = 0;
    // Gem flag: for gems, anything but 0 makes the cell a placeholder with
    // neither picture nor body.
    int I = 0;
    // Gem colour, the number filled into the gem's animation-name pattern.
    int C = 0;
    // Key of the upper-object cover laid over the bubble, "N" for none.
    std::string F = "N";
};

// A lower-layer object (tile) in a cell.
struct DOWNDATA {
    std::string key;
    int x = 0;
    int y = 0;
    int T = 0;
};

// An upper-layer object entry in a cell.
struct UPATA {
    std::string key;
    int x = 0;
    int y = 0;
    int T = 0;
};

// A bubble type the shooter may deal.
struct ObjChance {
    std::string Key;
    int P = 0;
    // Scratch mark of the colour choice; false after loading.
    bool found = false;
};
