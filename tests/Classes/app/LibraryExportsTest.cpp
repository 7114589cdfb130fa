#include <gtest/gtest.h>

#include <dlfcn.h>

#include "Classes/app/VorodApi.h"

// The library is built so that its own calls bind inside it; what a host
// finds by name must still be exported: the C entry, and the JNI functions
// a Java host looks up when the library has them.
namespace {

const char* const kCEntry[] = {
    "vorod_create",           "vorod_destroy",          "vorod_open_level",        "vorod_attach_window",
    "vorod_attach_offscreen", "vorod_resize",           "vorod_touch",             "vorod_touch_pixels",
    "vorod_key",              "vorod_app_event",        "vorod_is_running",        "vorod_step",
    "vorod_screenshot",       "vorod_dump_state",       "vorod_timing",       "vorod_host_register",     "vorod_host_unregister_all",
    "vorod_host_coins_reward", "vorod_host_purchase",   "vorod_host_attach_java_vm",
};

const char* const kJniEntry[] = {
    "JNI_OnLoad",
    "Java_com_trovalink_OpMain_coinsReward",
    "Java_com_trovalink_OpMain_paySucc",
};

class LibraryExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = dlopen(VOROD_GAME_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr) << "the test's own game library is not loaded: " << dlerror();
    }
    void TearDown() override {
        if (library) dlclose(library);
    }
    void* library = nullptr;
};

TEST_F(LibraryExportsTest, TheCEntryIsFoundByNameAndIsTheFunctionTheHostLinked) {
    for (const char* name : kCEntry) EXPECT_NE(dlsym(library, name), nullptr) << name;
    EXPECT_EQ(dlsym(library, "vorod_step"), reinterpret_cast<void*>(&vorod_step));
    EXPECT_EQ(dlsym(library, "vorod_dump_state"), reinterpret_cast<void*>(&vorod_dump_state));
}

TEST_F(LibraryExportsTest, TheJniFunctionsAreFoundByNameWhenBuiltWithJni) {
    if (!VOROD_GAME_LIBRARY_HAS_JNI) GTEST_SKIP() << "built without JNI headers";
    for (const char* name : kJniEntry) EXPECT_NE(dlsym(library, name), nullptr) << name;
}

} // namespace
