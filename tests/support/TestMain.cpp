#include <gtest/gtest.h>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Keep expected fault reports out of the test output unless asked for.
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
