// The functions a Java host finds by name: the library's load hook and the
// two native methods of "com/trovalink/OpMain".
#ifdef VOROD_HAVE_JNI
#include <jni.h>

#include <string>

#include "app/GameApp.h"
#include "callbacks/HostCallbacks.h"
#include "engine/base/Log.h"
#include "host/HostBridge.h"
#include "host/JniHostBackend.h"
#include "host/OpJni.h"

namespace {

// A callback before the game exists (or after it went) has nothing to reach.
bool gameRuns(const char* callback) {
    if (GameApp::getInstance().isCreated()) return true;
    engine::Log::warning(std::string(callback) + " before the game was created; ignored");
    return false;
}

} // namespace

extern "C" {

// Java loading the library hands over its VM. The host's classes are looked
// up now, while the loading class's class loader is in reach.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    HostBridge& bridge = HostBridge::getInstance();
    bridge.attachJavaVm(vm);
    bridge.primeJavaClasses({OpJni::kBridgeClass, OpJni::kEventClass});
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_trovalink_OpMain_coinsReward(JNIEnv* /*env*/, jclass /*cls*/, jint coins) {
    if (gameRuns("coins reward")) HostCallbacks::coinsReward(static_cast<int>(coins));
}

JNIEXPORT void JNICALL Java_com_trovalink_OpMain_paySucc(JNIEnv* env, jclass /*cls*/, jstring productId) {
    if (!gameRuns("purchase")) return;
    if (!env || !productId) {
        engine::Log::warning("purchase callback without a product id ignored");
        return;
    }
    const char* text = env->GetStringUTFChars(productId, nullptr);
    if (!text) return; // out of memory; Java has an exception pending for the caller
    const std::string id(text);
    env->ReleaseStringUTFChars(productId, text);
    HostCallbacks::paySucc(id);
}

} // extern "C"

#endif
