/*
 * Deletes an object when its last reference goes. The per-object count is not atomic, so sharing
 * an object between threads needs outside locking.
 */
#include "engine/base/Ref.h"

#include <atomic>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
std::atomic<long> liveObjects{0};
} // namespace

Ref::Ref() { ++liveObjects; }

Ref::~Ref() { --liveObjects; }

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        Log::error("Ref::release on an object with no references");
        return;
    }
    // The object may be gone after this, so no member may be touched afterwards.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

long Ref::liveObjectCount() { return liveObjects.load(); }

} // namespace engine
