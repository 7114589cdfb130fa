#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/HostBackend.h"

// Host calls into a Java VM: the class is found (and kept as a global
// reference), then the static method by name and signature; strings become
// Java strings for the call and are released after it. A lookup that fails,
// or a Java exception, is cleared so the VM stays usable. The calling thread
// is attached to the VM when it is not yet.
//
// The library never links the VM: every call goes through the VM's own
// function table, so a process without Java loads the library unchanged.
class JniHostBackend : public HostBackend {
public:
    // False when the library was built without the JNI headers.
    static bool isAvailable();

    // javaVm is a JavaVM*.
    explicit JniHostBackend(void* javaVm) : javaVm_(javaVm) {}
    ~JniHostBackend() override;
    void* getJavaVm() const { return javaVm_; }

    bool invoke(const HostMethodId& method, const std::vector<HostArgument>& arguments, int& answer) override;

    // The class as a global reference (a jclass), found once; null when the
    // VM does not know it. Finding the host's classes while the library is
    // loaded by Java makes them reachable from any thread later.
    void* findClass(const std::string& className);

private:
    void* javaVm_;
    std::map<std::string, void*> classes_;
};
