/*
 * Builds the one catalogue object on first request and deletes it on demand; a later request
 * starts afresh.
 */
#include "content/DownVorod.h"

namespace {
DownVorod*& instanceSlot() {
    static DownVorod* instance = nullptr;
    return instance;
}
} // namespace

DownVorod* DownVorod::SharedDownDate() {
    DownVorod*& instance = instanceSlot();
    if (!instance) instance = new DownVorod();
    return instance;
}

void DownVorod::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}
