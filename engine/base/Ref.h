#pragma once
#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by
// its creator; autorelease() hands that reference to the frame's pool, which
// drops it when the frame ends unless someone retained the object meanwhile.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

    // Live objects in the process; tests use it to find leaks and cycles.
    static long liveObjectCount();

private:
    unsigned int referenceCount_ = 1;
};

// Two-phase creation: allocate, run init(args...), autorelease. A failed
// init yields null and the object is deleted.
template <class T, class... Args>
T* createRef(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

template <class T>
void safeRelease(T*& ref) {
    if (ref) {
        ref->release();
        ref = nullptr;
    }
}

template <class T>
void safeRetainAssign(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace engine
