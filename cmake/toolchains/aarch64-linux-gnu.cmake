# Cross build for 64-bit ARM Linux with Debian's cross compilers
# (crossbuild-essential-arm64) and the :arm64 development packages installed
# by multiarch (scripts/setup.sh --arm64). Binaries built here run on this
# machine through qemu-user: scripts/arm64.sh builds and runs the test suite.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps the arm64 libraries under /usr/lib/aarch64-linux-gnu of this
# very system, so the root is / and only the architecture folder differs.
# Programs (javac, Xvfb) are the build machine's own.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must read the arm64 .pc files, not the build machine's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# Test discovery runs the test binaries at build time.
find_program(VOROD_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VOROD_QEMU_AARCH64})

# The JNI test loads an arm64 Java VM (openjdk-17-jre-headless:arm64); the
# headers and javac are the build machine's JDK.
file(GLOB VOROD_ARM64_JVM /usr/lib/jvm/*-arm64/lib/server/libjvm.so)
if(VOROD_ARM64_JVM)
  list(GET VOROD_ARM64_JVM 0 VOROD_ARM64_JVM)
  set(JAVA_JVM_LIBRARY ${VOROD_ARM64_JVM} CACHE FILEPATH "arm64 Java VM")
endif()
