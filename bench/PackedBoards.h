#pragma once
#include <string>

// Shared by the benchmarks, kept in BoardBench.cpp.

// The root of a copy of the shipped resources whose level 1 is `rows` full
// rows of ordinary bubbles with `shots` shots and a goal of `goal` red ones;
// empty when it could not be made.
std::string packedResourceRoot(int rows, int shots, int goal);

// Lets go of the packed board the board benchmarks keep, before something
// else (a whole game) takes over the engine's singletons.
void releasePackedBoard();
