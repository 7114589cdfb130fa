#include <gtest/gtest.h>

#include <string>

#include "Classes/save/GameStateFixture.h"

#ifdef VOROD_TEST_JVM_LIBRARY
#include <dlfcn.h>
#include <fcntl.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/VorodApi.h"
#include "host/OpJni.h"
#endif

namespace {

#ifdef VOROD_TEST_JVM_LIBRARY

// Runs against a real Java VM with the host classes built next to this test.
// A VM cannot be shut down and started again in one process, and it keeps
// memory until the process ends, so each scenario runs in a child process
// that ends with _exit: the VM dies with it and the parent stays clean.
class JniBridgeDeathTest : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        if (!std::filesystem::exists(VOROD_TEST_JVM_LIBRARY) ||
            !std::filesystem::exists(VOROD_TEST_JAVA_CLASSES "/com/trovalink/OpMain.class")) {
            GTEST_SKIP() << "no Java VM or host classes";
        }
        const std::string save = folder_.file("settings.json");
        const std::string resources = folder_.path().string();
        const VorodConfig config{resources.c_str(), save.c_str(), 1, 1, 720, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        global = GlobalData::sharedGlobalData();
    }
    void TearDown() override {
        vorod_destroy();
        GameStateFixture::TearDown();
    }

    GlobalData* global = nullptr;
};

// The scenario's findings; the child exits 0 only when there are none.
// The VM's JNI checks write their warnings (a pending exception not looked
// at, local references piling up) to standard output, which is kept in a
// file and counts as a finding too.
class Findings {
public:
    explicit Findings(const std::filesystem::path& vmOutput) : vmOutput_(vmOutput) {
        std::fflush(stdout);
        const int file = open(vmOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file >= 0) {
            dup2(file, STDOUT_FILENO);
            close(file);
        }
    }
    void check(bool condition, const std::string& what) {
        if (!condition) problems_ += what + "\n";
    }
    [[noreturn]] void finish() {
        std::fflush(stdout);
        std::ifstream in(vmOutput_);
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (output.find("WARNING") != std::string::npos || output.find("FATAL") != std::string::npos) {
            problems_ += "the VM's JNI checks complained:\n" + output;
        }
        std::fputs(problems_.c_str(), stderr);
        std::fflush(stderr);
        _exit(problems_.empty() ? 0 : 1);
    }

private:
    std::filesystem::path vmOutput_;
    std::string problems_;
};

// Calls a static void method of the test's own and looks at its exception,
// as checked JNI requires.
bool callJava(JNIEnv* env, jclass cls, jmethodID method, const jvalue* arguments) {
    env->CallStaticVoidMethodA(cls, method, arguments);
    if (!env->ExceptionCheck()) return true;
    env->ExceptionClear();
    return false;
}

JNIEnv* startJavaVm(Findings& findings) {
    void* library = dlopen(VOROD_TEST_JVM_LIBRARY, RTLD_NOW);
    using CreateVm = jint (*)(JavaVM**, void**, void*);
    CreateVm create = library ? reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM")) : nullptr;
    findings.check(create != nullptr, "the Java VM library does not load");
    if (!create) findings.finish();

    std::string classPath = "-Djava.class.path=" VOROD_TEST_JAVA_CLASSES;
    std::string gameLibrary = "-Dvorod.library=" VOROD_TEST_GAME_LIBRARY;
    std::string checks = "-Xcheck:jni";
    std::string signals = "-Xrs";
    JavaVMOption options[] = {{classPath.data(), nullptr}, {gameLibrary.data(), nullptr},
                              {checks.data(), nullptr}, {signals.data(), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 4;
    arguments.options = options;
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    findings.check(create(&vm, reinterpret_cast<void**>(&env), &arguments) == JNI_OK, "the Java VM does not start");
    if (!env) findings.finish();
    vorod_host_attach_java_vm(vm);
    return env;
}

std::string staticString(JNIEnv* env, jclass cls, const char* field) {
    jstring value = static_cast<jstring>(env->GetStaticObjectField(cls, env->GetStaticFieldID(cls, field, "Ljava/lang/String;")));
    if (!value) return "<null>";
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string text(chars);
    env->ReleaseStringUTFChars(value, chars);
    env->DeleteLocalRef(value);
    return text;
}

TEST_F(JniBridgeDeathTest, HostCallsReachJavaAndJavaCallbacksReachTheGame) {
    auto scenario = [&] {
        Findings findings(folder_.path() / "vm-output.txt");
        JNIEnv* env = startJavaVm(findings);
        jclass opMain = env->FindClass("com/trovalink/OpMain");
        jclass events = env->FindClass("com/common/utils/UmengEvent");
        findings.check(opMain && events, "the host classes are not on the class path");
        if (!opMain || !events) findings.finish();
        jfieldID videoReady = env->GetStaticFieldID(opMain, "videoReady", "Z");

        // A query returns what Java answered.
        env->SetStaticBooleanField(opMain, videoReady, JNI_TRUE);
        findings.check(OpJni::callIsVideoReady(), "video ready: Java said true");
        env->SetStaticBooleanField(opMain, videoReady, JNI_FALSE);
        findings.check(!OpJni::callIsVideoReady(), "video ready: Java said false");

        // Arguments and answers cross as the signatures say.
        OpJni::showNativeAdByUp();
        findings.check(staticString(env, opMain, "lastCall") == "showNativeAdByUp 720 1280", "two ints");
        OpJni::showIcon(0.5f, 0.25f, 0.125f, 0.125f);
        findings.check(staticString(env, opMain, "lastCall") == "showIcon 1.0", "four floats");
        findings.check(OpJni::callShowInterstitial("pause") == 5, "a string in, an int back");
        OpJni::callVideoPlay();
        OpJni::callVideoPlay();
        findings.check(env->GetStaticIntField(opMain, env->GetStaticFieldID(opMain, "videoPlays", "I")) == 2,
                       "void calls");
        for (int i = 0; i < 2000; ++i) OpJni::onEvent("into_level", "level_id", i);
        findings.check(staticString(env, events, "lastId") == "into_level" &&
                           staticString(env, events, "lastLabel") == "level_id" &&
                           env->GetStaticIntField(events, env->GetStaticFieldID(events, "lastValue", "I")) == 1999,
                       "events reach the event class");

        // A missing method or a throwing one does nothing and leaves the VM usable.
        findings.check(!OpJni::hasIcon(), "a missing query answers false");
        OpJni::callToMarket();
        findings.check(!OpJni::hasOffer(), "a query that throws answers false");
        findings.check(!env->ExceptionCheck(), "no exception is left pending");
        env->SetStaticBooleanField(opMain, videoReady, JNI_TRUE);
        findings.check(OpJni::callIsVideoReady(), "calls still work afterwards");

        // The host's two callbacks, called from Java, reach the game.
        const int gold = global->GetUserGold();
        jmethodID purchase = env->GetStaticMethodID(opMain, "deliverPurchase", "(Ljava/lang/String;)V");
        jvalue product[1];
        product[0].l = env->NewStringUTF("quillabet.coins2");
        findings.check(callJava(env, opMain, purchase, product), "the purchase callback throws nothing");
        env->DeleteLocalRef(product[0].l);
        product[0].l = nullptr;
        findings.check(callJava(env, opMain, purchase, product), "a purchase without an id throws nothing");
        findings.check(global->GetUserGold() == gold + 500, "the purchase credits its pack");
        findings.check(countMessages("shop_499_msg") == 1, "the purchase is announced once");

        jmethodID reward = env->GetStaticMethodID(opMain, "deliverReward", "(I)V");
        jvalue coins[1];
        coins[0].i = 25;
        findings.check(callJava(env, opMain, reward, coins), "the reward callback throws nothing");
        findings.check(OpJni::_coinsReward == 25, "the reward reaches the game");
        // Without a coin reward popup to pay it, the reward is not credited.
        findings.check(global->GetUserGold() == gold + 500, "the reward waits for its popup");
        global->setfreeFuhuo(true);
        coins[0].i = 40;
        callJava(env, opMain, reward, coins);
        findings.check(global->GetUserGold() == gold + 500 && OpJni::_coinsReward == 25,
                       "a pending free revive takes the reward instead");
        findings.finish();
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "");
}

#else

TEST(JniBridgeDeathTest, HostCallsReachJavaAndJavaCallbacksReachTheGame) {
    GTEST_SKIP() << "built without a Java VM";
}

#endif

} // namespace
