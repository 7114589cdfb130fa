#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostCallJournal.h"
#include "host/HostMethod.h"
#include "host/HostMethodRegistry.h"

class JniHostBackend;

// Where host calls go. With a Java VM attached every call goes to Java
// through JNI; without one, to the registry that a C++ host (the desktop)
// fills. Either way a method is found by class, name and signature, and a
// failed lookup calls nothing. Every call is recorded for state dumps.
// Game-loop thread only.
class HostBridge {
public:
    struct CallRecord {
        HostMethodId method;
        std::vector<HostArgument> arguments;
        bool found;
        int answer; // 0 when not found or void
        double time; // the director's clock
    };

    static HostBridge& getInstance();

    // javaVm is a JavaVM*; null goes back to the registry. Ignored (logged)
    // when the library was built without JNI.
    void attachJavaVm(void* javaVm);
    bool hasJavaVm() const { return jni_ != nullptr; }
    void* getJavaVm() const;
    // Finds these classes now and keeps them, so that later calls from any
    // thread reach them (Java's class loader is in reach only while Java
    // calls into the library).
    void primeJavaClasses(const std::vector<std::string>& classNames);

    HostMethodRegistry& registry() { return registry_; }
    // Told of every answer, and asked first while it replays; null: none.
    void setJournal(HostCallJournal* journal) { journal_ = journal; }

    // The method's answer, or nothing when it could not be found. Arguments
    // that do not fit the signature are refused with a log line.
    std::optional<int> call(const std::string& className, const std::string& name, const std::string& signature,
                            const std::vector<HostArgument>& arguments = {});

    // Oldest first; the oldest are dropped past the limit.
    const std::deque<CallRecord>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Tests: detaches the VM, empties the registry and the record.
    void reset();

private:
    HostBridge();
    ~HostBridge();
    void record(const HostMethodId& method, const std::vector<HostArgument>& arguments, bool found, int answer);

    HostMethodRegistry registry_;
    std::unique_ptr<JniHostBackend> jni_;
    HostCallJournal* journal_ = nullptr;
    std::deque<CallRecord> calls_;
    static constexpr size_t kCallLimit = 10000;
};
