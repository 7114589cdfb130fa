#pragma once

namespace engine {

class SettingsStore;

// Holds the settings store's flushes back while it lives: every flush asked
// for meanwhile is one write when the outermost transaction ends, so what a
// player does reaches the disk in one replace of the file, all of it or none.
// Transactions nest. The director keeps one open over each frame's work.
class StoreTransaction {
public:
    StoreTransaction();
    explicit StoreTransaction(SettingsStore& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    SettingsStore& store_;
};

} // namespace engine
