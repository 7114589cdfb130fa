#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/HostDump.h"
#include "support/TempFolder.h"

// The README's headless example, run as written: only its output files are
// moved into a scratch folder and its relative paths read from the source tree.
TEST(ReadmeExample, HeadlessExampleRunsAsWrittenAndWinsLevelOne) {
    std::ifstream readme(VOROD_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::string line;
    std::string command;
    while (std::getline(readme, line)) {
        if (line.rfind("./build/vorod --headless", 0) == 0) {
            command = line;
            break;
        }
    }
    ASSERT_FALSE(command.empty()) << "no headless example in README.md";

    TempFolder folder;
    std::istringstream words(command);
    std::vector<std::string> argv;
    std::string word;
    words >> word;
    argv.push_back(VOROD_HOST_BINARY);
    std::string dumpPath;
    while (words >> word) {
        const std::string& option = argv.back();
        if (option == "--save" || option == "--dump" || option == "--screenshot") {
            word = folder.file(word);
            if (option == "--dump") dumpPath = word;
        } else if (option == "--script") {
            word = std::string(VOROD_SOURCE_DIR) + "/" + word;
        }
        argv.push_back(word);
    }
    const ChildProcess::Outcome outcome =
        ChildProcess::run(argv, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(outcome.exitStatus, 0) << command << "\n" << outcome.err;
    rapidjson::Document dump;
    ASSERT_TRUE(hostdump::parse(dumpPath, dump)) << command;
    ASSERT_TRUE(dump["level"].IsObject());
    EXPECT_STREQ(dump["level"]["outcome"]["result"].GetString(), "won");
}
