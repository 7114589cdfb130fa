#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// The README's lines of `vorod` options (in its command-line block) and of
// the headless example.
struct Readme {
    std::vector<std::string> options;
    std::string headlessExample;
};

Readme readReadme() {
    Readme readme;
    std::ifstream file(VOROD_SOURCE_DIR "/README.md");
    std::string line;
    bool inUsage = false;
    while (std::getline(file, line)) {
        if (line == "vorod [options]") inUsage = true;
        else if (inUsage && line == "```") inUsage = false;
        else if (inUsage && line.rfind("  --", 0) == 0) readme.options.push_back(line);
        if (readme.headlessExample.empty() && line.rfind("./build/vorod --headless", 0) == 0) readme.headlessExample = line;
    }
    return readme;
}

// "--name VALUE" of each option line, in order: what stands before the gap
// of two or more spaces that starts the description.
std::vector<std::string> optionNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines) names.push_back(line.substr(2, line.find("  ", 2) - 2));
    return names;
}

} // namespace

// Every option `vorod --help` lists is in the README, with the same value,
// in the same order, and the README lists no other.
TEST(ReadmeExample, TheOptionListIsTheOneOfTheHelp) {
    const ChildProcess::Outcome help = HostRun().run({"--help"}, {}).outcome;
    ASSERT_EQ(help.exitStatus, 0) << help.err;
    std::vector<std::string> helpLines;
    std::istringstream text(help.out);
    std::string line;
    bool inOptions = false;
    while (std::getline(text, line)) {
        if (line == "Options:") inOptions = true;
        else if (inOptions && line.empty()) break;
        else if (inOptions && line.rfind("  --", 0) == 0) helpLines.push_back(line);
    }
    ASSERT_GT(helpLines.size(), 10u) << help.out;
    const Readme readme = readReadme();
    EXPECT_EQ(optionNames(readme.options), optionNames(helpLines));
}

// The README's headless example, run as written: only its output files are
// moved into a scratch folder and its relative paths read from the source
// tree. What it writes goes under out/, which git ignores.
TEST(ReadmeExample, HeadlessExampleRunsAsWrittenAndWinsLevelOne) {
    const std::string command = readReadme().headlessExample;
    ASSERT_FALSE(command.empty()) << "no headless example in README.md";

    TempFolder folder;
    std::istringstream words(command);
    std::vector<std::string> options;
    std::string word;
    words >> word;
    while (words >> word) {
        const std::string option = options.empty() ? "" : options.back();
        if (option == "--save" || option == "--dump" || option == "--screenshot") {
            EXPECT_EQ(word.rfind("out/", 0), 0u) << option << " " << word << " is not under out/";
            word = folder.file(word);
            std::filesystem::create_directories(std::filesystem::path(word).parent_path());
        } else if (option == "--script") {
            word = std::string(VOROD_SOURCE_DIR) + "/" + word;
        }
        options.push_back(word);
    }
    HostRun host(folder);
    const HostRun::Result run = host.run(options, HostRun::noDisplay());
    ASSERT_TRUE(run.succeeded()) << command;
    ASSERT_TRUE(run.dump["level"].IsObject());
    EXPECT_STREQ(run.dump["level"]["outcome"]["result"].GetString(), "won");
}
