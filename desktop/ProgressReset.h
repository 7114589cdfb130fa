#pragma once
#include <string>
#include <vector>

namespace desktop {

// `--reset-progress`: deletes what a player's progress lives in, so the next
// start is a first start. Without the backup the store would come back from
// its ".bak" copy on the next load.
class ProgressReset {
public:
    // The store, its ".bak" copy, the analytics log and the record of an
    // unfinished level beside them; empty for
    // an empty store path (progress kept in memory only).
    static std::vector<std::string> filesFor(const std::string& storePath);

    // Removes those of `filesFor(storePath)` that exist. `removed` lists what
    // went. False when one could not be removed, or is left because it cannot
    // be read (it may hold progress), with the reason in `error`; the others
    // are still tried.
    static bool run(const std::string& storePath, std::vector<std::string>& removed, std::string& error);
};

} // namespace desktop
