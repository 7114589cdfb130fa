#pragma once
#include <cstddef>
#include <cstdint>

// The catalogue tables under "config_CSV/", one fuzz target each: the input
// is loaded as that table, which is then asked what the game asks of it
// (rows by key or level, the armature files its rows name).
class CsvTableFuzz {
public:
    enum class Table { Bubbles, UpperObjects, LowerObjects, LevelMap };

    static void run(Table table, const uint8_t* data, size_t size);
};
