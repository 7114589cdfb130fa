#pragma once
#include "app/DataHolders.h"

// Drops what a new game drops, by the game's own teardown list, so a test
// starts (or ends) with every data holder to be read again.
inline void dropDataHolders() { DataHolders::destroyAll(); }
