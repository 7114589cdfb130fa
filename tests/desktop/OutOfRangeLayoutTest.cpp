// A layout number past the float range once became an infinity in the node
// tree; the state dump then stopped at it, half written, and the run failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/HostRun.h"
#include "support/TempFolder.h"

TEST(OutOfRangeLayout, NumbersPastAFloatAreLoggedAndTheDumpStaysJson) {
    namespace fs = std::filesystem;
    TempFolder folder{"layout-range"};
    const fs::path resources = folder.path() / "Resources";
    fs::copy(VOROD_SOURCE_DIR "/Resources", resources, fs::copy_options::recursive);
    const std::string layoutPath = (resources / "UI/Main_UI.ExportJson").string();
    std::string layout = TempFolder::read(layoutPath);
    const std::string title = R"("name": "main_title", "position": [360, 960])";
    const size_t at = layout.find(title);
    ASSERT_NE(at, std::string::npos) << "the menu's title moved; this test needs a widget with a position";
    layout.replace(at, title.size(), R"("name": "main_title", "position": [3.5e38, 100], "rotation": 1e308)");
    folder.write("Resources/UI/Main_UI.ExportJson", layout);

    const HostRun::Result run =
        HostRun(folder).headless({"--resources", resources.string(), "--screen", "menu", "--frames", "60"});
    const ChildProcess::Outcome& outcome = run.outcome;
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("'position'"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("'rotation'"), std::string::npos) << outcome.err;
    ASSERT_TRUE(run.dump.IsObject());
}
