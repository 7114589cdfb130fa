#pragma once
#include <string>

// Rows of the catalogue tables under "config_CSV/". Columns counted from 0;
// which column is which is fixed by the tables' readers and written down in
// the formats notes. Plain values, copied freely.

// Rule kinds of the bubble catalogue's column 11.
struct BubbleKind {
    static constexpr int Ordinary = 0;
    static constexpr int Air = 1;
    static constexpr int Lightning = 2;
    static constexpr int Rock = 3;
    static constexpr int BlackHole = 4;
    static constexpr int NoRule = 5;
    static constexpr int Gem = 6;
};

// One bubble kind ("config_CSV/Vorod.csv").
struct BUBBLE_DATA {
    std::string key;                  // 0: bubbles match when keys are equal
    std::string colorNumber;          // 1: an integer as text
    std::string animationName;        // 2: armature; with animationMode "1" a pattern with one %d
    std::string animationFile;        // 3: armature file to preload
    std::string animationFilePattern; // 4: numbered armature files, "%d" slots
    int animationVariantCount = 0;    // 5: how many numbered files; below 1 the file of column 3
    std::string extraText6;           // 6
    std::string extraText7;           // 7
    std::string animationMode;        // 8: "0" direct name, "1" gem pattern
    std::string extraText9;           // 9
    int lowRowFlag = 0;               // 10: above 0, scrolling treats it like a gem
    int kind = 0;                     // 11: BubbleKind
    std::string scoreStyle;           // 13: passed with the points to the score popup
    // Not from the file: taken from the level cell.
    int gemFlag = 0;
    int gemColor = 0;
};

// Columns shared by the upper-object and lower-object catalogues.
struct LevelObjectData {
    std::string key;                  // 0
    std::string text1;                // 1
    std::string animationName;        // 2: armature; lower objects play "<name>_Static"
    std::string animationFile;        // 3: armature file to preload
    std::string animationFilePattern; // 4: numbered armature files, "%d" slots
    int animationVariantCount = 0;    // 5: how many numbered files; below 1 the file of column 3
    std::string text6;                // 6
    int value7 = 0;                   // 7
    int value8 = 0;                   // 8
};

// An object above a bubble, such as the cloud cover ("config_CSV/VorodUp.csv").
struct Up_Ddata : LevelObjectData {};

// An object under a cell, such as the star tile ("config_CSV/VorodDown.csv").
struct Down_Ddata : LevelObjectData {};

// One level button of the level map ("config_CSV/Point.csv").
struct UserLevelData {
    int level = 0;   // 0
    float x = 0.f;   // 1: on its map page, pixels
    float y = 0.f;   // 2
    int value3 = 0;  // 3
    int page = 0;    // 4: map page 1..10
};
