/*
 * Ties one hold on the store's flushes to an object's lifetime; the default constructor delegates,
 * so it adds no second hold.
 */
#include "engine/storage/StoreTransaction.h"

#include "engine/storage/SettingsStore.h"

namespace engine {

StoreTransaction::StoreTransaction() : StoreTransaction(SettingsStore::getInstance()) {}

StoreTransaction::StoreTransaction(SettingsStore& store) : store_(store) { store_.holdFlushes(); }

StoreTransaction::~StoreTransaction() { store_.releaseFlushes(); }

} // namespace engine
