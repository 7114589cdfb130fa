#pragma once

// What the loading screen prepares before any level can be played: the
// bubble, upper-object and lower-object tables, every armature file their
// rows name, and the effects the board plays by name. A level opened
// directly (without the loading screen) runs this first. Loading again adds
// nothing.
class LevelContentLoader {
public:
    // Number of armature files that loaded (already loaded ones included).
    static int load();
};
