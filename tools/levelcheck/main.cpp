// levelcheck: checks the level files of a resource folder against its
// catalogue tables and configuration.
//
//   levelcheck [--resources DIR] LEVEL_FOLDER
//
// LEVEL_FOLDER is the folder of "Level_<n>.json" files; the resources are its
// parent unless --resources names them. Prints one line per problem; exits 0
// when there is none, 1 when there are problems, 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "content/DownVorod.h"
#include "content/LevelChecker.h"
#include "content/MapGuankaData.h"
#include "content/NewBData.h"
#include "content/UiConfig.h"
#include "content/UpBubble.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace {

int usage(const char* message) {
    std::fprintf(stderr, "levelcheck: %s\nusage: levelcheck [--resources DIR] LEVEL_FOLDER\n", message);
    return 2;
}

// Catalogue files the checks rely on; a missing one is a problem of its own.
void requireFile(const char* path, std::vector<std::string>& problems) {
    if (!engine::FileUtils::getInstance().isFileExist(path)) problems.push_back(std::string(path) + ": missing");
}

} // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::string levels;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0) {
            if (++i >= argc) return usage("--resources needs a folder");
            resources = argv[i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: levelcheck [--resources DIR] LEVEL_FOLDER\n");
            return 0;
        } else if (argv[i][0] == '-') {
            return usage((std::string("unknown option ") + argv[i]).c_str());
        } else if (levels.empty()) {
            levels = argv[i];
        } else {
            return usage("one level folder only");
        }
    }
    if (levels.empty()) return usage("no level folder given");

    std::error_code error;
    const fs::path levelPath = fs::weakly_canonical(fs::absolute(levels, error), error);
    if (error || !fs::is_directory(levelPath)) return usage(("not a folder: " + levels).c_str());
    const fs::path root = resources.empty() ? levelPath.parent_path() : fs::weakly_canonical(fs::absolute(resources));
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    if (!engine::FileUtils::getInstance().setResourceRoot(root.string())) {
        return usage(("resources not usable: " + root.string()).c_str());
    }
    const fs::path relative = levelPath.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return usage("the level folder must lie inside the resources");

    std::vector<std::string> problems;
    requireFile(NewBData::filePath, problems);
    requireFile(UpBubble::filePath, problems);
    requireFile(DownVorod::filePath, problems);
    requireFile(MapGuankaData::filePath, problems);
    requireFile("UI/ui_cfg.json", problems);

    NewBData::SharedBubbleDate()->initData();
    UpBubble::SharedUpDate()->initData();
    DownVorod::SharedDownDate()->initData();
    UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json");
    const std::vector<UserLevelData>& points = MapGuankaData::ShareLevelMapData()->GetUserLevelData();

    const LevelChecker checker(LevelChecker::fromLoadedTables());
    const std::vector<std::string> found =
        checker.checkLevelFolder(relative.generic_string(), static_cast<int>(points.size()));
    problems.insert(problems.end(), found.begin(), found.end());
    const std::vector<std::string> mapProblems = LevelChecker::checkMapPoints(MapGuankaData::filePath, points);
    problems.insert(problems.end(), mapProblems.begin(), mapProblems.end());

    for (const std::string& line : problems) std::printf("%s\n", line.c_str());
    return problems.empty() ? 0 : 1;
}
