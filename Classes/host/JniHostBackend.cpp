/*
 * Runs a static Java method through JNI: the signature is parsed, the thread's environment
 * fetched, the class and method looked up, the arguments converted and the call made. A failed
 * lookup returns early, and pending exceptions are cleared after the lookups, the string
 * conversions and the call, since most JNI functions may not be used while one is pending. Without
 * the JNI headers, stubs that report failure take over.
 */
#include "host/JniHostBackend.h"

#include "engine/base/Log.h"
#include "host/JniSignature.h"

#ifdef VOROD_HAVE_JNI
#include <jni.h>

namespace {

// A JNIEnv belongs to one thread, so it is asked for on every use and not stored. A thread the VM
// does not know yet is attached first.
JNIEnv* currentEnv(void* javaVm) {
    JavaVM* vm = static_cast<JavaVM*>(javaVm);
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        return env;
    }
    engine::Log::warningOnce("host bridge: this thread cannot reach the Java VM");
    return nullptr;
}

// True when a Java exception was pending; it is cleared either way.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

bool JniHostBackend::isAvailable() { return true; }

JniHostBackend::~JniHostBackend() {
    JavaVM* vm = static_cast<JavaVM*>(javaVm_);
    JNIEnv* env = nullptr;
    // Only a thread already known to the VM may drop the references; at
    // process end the VM takes them with it anyway.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    for (const auto& entry : classes_) env->DeleteGlobalRef(static_cast<jobject>(entry.second));
}

void* JniHostBackend::findClass(const std::string& className) {
    const auto cached = classes_.find(className);
    if (cached != classes_.end()) return cached->second;
    JNIEnv* env = currentEnv(javaVm_);
    if (!env) return nullptr;
    jclass local = env->FindClass(className.c_str());
    if (clearException(env) || !local) return nullptr;
    // FindClass gives a local reference, valid only on this thread and at most until control
    // returns to Java; the global one can be cached.
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    // Only successes are cached, so a class that was not found is looked up again next time.
    classes_[className] = global;
    return global;
}

bool JniHostBackend::invoke(const HostMethodId& method, const std::vector<HostArgument>& arguments, int& answer) {
    JniSignature signature;
    if (!JniSignature::parse(method.signature, signature) || !signature.accepts(arguments)) return false;
    JNIEnv* env = currentEnv(javaVm_);
    if (!env) return false;
    jclass cls = static_cast<jclass>(findClass(method.className));
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method.name.c_str(), method.signature.c_str());
    if (clearException(env) || !id) return false;

    // jvalue is a union: the member written below has to match the parameter type in the
    // signature, because Java reads it by that type.
    std::vector<jvalue> values(arguments.size());
    std::vector<jstring> strings;
    bool argumentsMade = true;
    for (size_t i = 0; i < arguments.size() && argumentsMade; ++i) {
        switch (signature.parameters()[i]) {
        case JniSignature::Type::Boolean: values[i].z = std::get<int>(arguments[i]) != 0 ? JNI_TRUE : JNI_FALSE; break;
        case JniSignature::Type::Int: values[i].i = std::get<int>(arguments[i]); break;
        case JniSignature::Type::Float: values[i].f = std::get<float>(arguments[i]); break;
        case JniSignature::Type::String: {
            jstring text = env->NewStringUTF(std::get<std::string>(arguments[i]).c_str());
            if (clearException(env) || !text) {
                argumentsMade = false;
                break;
            }
            strings.push_back(text);
            values[i].l = text;
            break;
        }
        case JniSignature::Type::Void: argumentsMade = false; break;
        }
    }

    if (argumentsMade) {
        const jvalue* args = values.empty() ? nullptr : values.data();
        switch (signature.result()) {
        case JniSignature::Type::Void: env->CallStaticVoidMethodA(cls, id, args); break;
        case JniSignature::Type::Boolean: answer = env->CallStaticBooleanMethodA(cls, id, args) ? 1 : 0; break;
        case JniSignature::Type::Int: answer = env->CallStaticIntMethodA(cls, id, args); break;
        // The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
        case JniSignature::Type::Float: answer = static_cast<int>(env->CallStaticFloatMethodA(cls, id, args)); break;
        // Not reached, because parse refuses a String result.
        case JniSignature::Type::String: break;
        }
        // After an exception the returned value means nothing. The method was still reached, so
        // the call counts as found.
        if (clearException(env)) {
            engine::Log::warning("host method " + method.className + "." + method.name + " threw; answer taken as 0");
            answer = 0;
        }
    } else {
        engine::Log::warning("host method " + method.className + "." + method.name + ": a text could not be passed");
    }
    // A natively attached thread may not return to Java for a long time, so local references left
    // here would pile up.
    for (jstring text : strings) env->DeleteLocalRef(text);
    // False here means a string argument could not be made, which HostBridge reports like a failed
    // lookup.
    return argumentsMade;
}

#else

bool JniHostBackend::isAvailable() { return false; }
JniHostBackend::~JniHostBackend() = default;
void* JniHostBackend::findClass(const std::string&) { return nullptr; }
bool JniHostBackend::invoke(const HostMethodId&, const std::vector<HostArgument>&, int&) { return false; }

#endif
