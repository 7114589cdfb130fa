/*
 * Creates the shared catalogue object on first request; after destroyInstance the next request
 * builds a new one.
 */
#include "content/UpBubble.h"

namespace {
UpBubble*& instanceSlot() {
    static UpBubble* instance = nullptr;
    return instance;
}
} // namespace

UpBubble* UpBubble::SharedUpDate() {
    UpBubble*& instance = instanceSlot();
    if (!instance) instance = new UpBubble();
    return instance;
}

void UpBubble::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}
