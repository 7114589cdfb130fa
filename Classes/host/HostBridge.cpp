/*
 * Takes each host call through the same steps: the arguments are checked against the parsed
 * signature, a replaying journal may supply the answer, and otherwise a backend runs, Java when a
 * VM is attached and the registry when not. Refused, failed and answered calls alike end in the
 * bounded record. The journal is borrowed, so its owner must unset it before destroying it.
 */
#include "host/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "host/JniHostBackend.h"
#include "host/JniSignature.h"

HostBridge& HostBridge::getInstance() {
    static HostBridge bridge;
    return bridge;
}

// Defined here because the header only forward-declares JniHostBackend, and destroying the
// unique_ptr needs the complete type.
HostBridge::HostBridge() = default;
HostBridge::~HostBridge() = default;

void HostBridge::attachJavaVm(void* javaVm) {
    if (!javaVm) {
        jni_.reset();
        return;
    }
    if (!JniHostBackend::isAvailable()) {
        engine::Log::warningOnce("host bridge: this build has no JNI; host calls stay with the registry");
        return;
    }
    // Attaching the same VM again keeps the backend and the class references it has already found.
    if (jni_ && jni_->getJavaVm() == javaVm) return;
    jni_ = std::make_unique<JniHostBackend>(javaVm);
}

void* HostBridge::getJavaVm() const { return jni_ ? jni_->getJavaVm() : nullptr; }

void HostBridge::primeJavaClasses(const std::vector<std::string>& classNames) {
    if (!jni_) return;
    for (const std::string& name : classNames) jni_->findClass(name);
}

std::optional<int> HostBridge::call(const std::string& className, const std::string& name,
                                    const std::string& signature, const std::vector<HostArgument>& arguments) {
    const HostMethodId method{className, name, signature};
    JniSignature parsed;
    if (!JniSignature::parse(signature, parsed) || !parsed.accepts(arguments)) {
        engine::Log::error("host call " + className + "." + name + signature + ": arguments do not fit the signature");
        // A refused call is recorded as not found but never reaches the journal, so it takes no
        // answer out of a replay.
        record(method, arguments, false, 0);
        return std::nullopt;
    }
    int answer = 0;
    bool found = false;
    if (!journal_ || !journal_->replayedAnswer(method, found, answer)) {
        HostBackend& backend = jni_ ? static_cast<HostBackend&>(*jni_) : static_cast<HostBackend&>(registry_);
        found = backend.invoke(method, arguments, answer);
        // Journal, record and caller then agree on 0, whatever a backend left in answer.
        if (!found || parsed.result() == JniSignature::Type::Void) answer = 0;
        if (journal_) journal_->answered(method, found, answer);
    }
    record(method, arguments, found, answer);
    if (!found) return std::nullopt;
    return answer;
}

void HostBridge::record(const HostMethodId& method, const std::vector<HostArgument>& arguments, bool found,
                        int answer) {
    calls_.push_back({method, arguments, found, answer, engine::Director::getInstance().getClock().now()});
    while (calls_.size() > kCallLimit) calls_.pop_front();
}

void HostBridge::reset() {
    jni_.reset();
    journal_ = nullptr;
    registry_.clear();
    calls_.clear();
}
