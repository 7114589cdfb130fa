// The content we ship must load cleanly: a broken file would only show up as
// a log line and a missing picture in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path kResources = fs::path(VOROD_SOURCE_DIR) / "Resources";

// Returned paths are relative to Resources and use forward slashes, so the loaders can take them
// once the fixture has made that folder the resource root. The extension includes its dot and must
// match in case. A folder that does not exist yields an empty list, and the loops over it then
// check nothing.
std::vector<std::string> filesUnder(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    const fs::path dir = kResources / folder;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(fs::relative(entry.path(), kResources).generic_string());
    return files;
}

// Points the global file lookup at Resources and gathers log lines of Warning level or above, so a
// test can fail on a problem that was merely logged.
struct ShippedResourcesTest : ::testing::Test {
    std::vector<std::string> complaints;
    std::string previousRoot;
    void SetUp() override {
        // Read before the root is replaced, or TearDown would restore the wrong one.
        previousRoot = FileUtils::getInstance().getResourceRoot();
        ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(kResources.string()));
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) complaints.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture by pointer, so it has to go before the fixture is
        // destroyed.
        Log::setSink(nullptr);
        if (!previousRoot.empty()) FileUtils::getInstance().setResourceRoot(previousRoot);
    }
};

} // namespace

// Armatures live under tx_effect/, and a few (the tutorial finger) under UI/.
bool isArmatureFile(const std::string& file) {
    // Layouts and armatures share the .ExportJson extension, so the text inside decides which
    // loader a file belongs to.
    return FileUtils::getInstance().getStringFromFile(file).find("\"vorod-armature\"") != std::string::npos;
}

TEST_F(ShippedResourcesTest, EveryArmatureFileLoads) {
    auto files = filesUnder("tx_effect", ".ExportJson");
    for (const std::string& file : filesUnder("UI", ".ExportJson")) {
        if (isArmatureFile(file)) files.push_back(file);
    }
    for (const std::string& file : files) EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(file)) << file;
    // The front is read only when the expectation fails, that is when the list has an entry.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ShippedResourcesTest, EveryShapeFileLoadsAndTheBoardsShapesExist) {
    PhysicsShapeCache& cache = PhysicsShapeCache::getInstance();
    // Shapes cached by an earlier test must not satisfy the name checks below.
    cache.removeAllShapes();
    for (const std::string& file : filesUnder("cylinder", ".plist")) EXPECT_TRUE(cache.addShapesWithFile(file)) << file;
    if (!filesUnder("cylinder", ".plist").empty()) {
        for (const char* name : {"gem", "jar_purple", "jar_gold", "jar_green", "jar_purple_collide", "jar_gold_collide",
                                 "jar_green_collide"})
            EXPECT_TRUE(cache.hasShape(name)) << name;
    }
    cache.removeAllShapes();
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ShippedResourcesTest, EveryLayoutLoads) {
    for (const std::string& file : filesUnder("UI", ".ExportJson")) {
        if (isArmatureFile(file)) continue;
        Widget* root = LayoutReader::getInstance().widgetFromFile(file);
        EXPECT_NE(root, nullptr) << file;
    }
    // Freeing comes before the last check, so warnings logged while the trees go are counted too.
    LayoutReader::getInstance().purge();
    // No frame ends here: the trees and what they let go of are freed now.
    AutoreleasePool::getInstance().clear();
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}
