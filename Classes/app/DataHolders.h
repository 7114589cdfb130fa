#pragma once

// The game's data holders: the catalogues and the loaded level, the sound
// table, progress, global state, the level map, the UI configuration and the
// physics shapes, all read from the resource folder. A new game (and every
// test or benchmark that starts one) drops them all, so nothing read from
// another resource folder lingers.
class DataHolders {
public:
    // Each holder is made again, from the resource folder of that moment,
    // by its first use afterwards.
    static void destroyAll();
};
