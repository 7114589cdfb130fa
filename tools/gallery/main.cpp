// vorod_gallery RESOURCES OUTPUT_DIR
// Renders every armature (one sheet each, a row per movement) and every
// layout file under RESOURCES into OUTPUT_DIR for review, and the level
// screen with the colour-blind mode off and on.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ArmatureSheet.h"
#include "ColourBlindSnapshot.h"
#include "LayoutSnapshot.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// A bubble goal in six colours: every shape and the goal icon's at once.
constexpr int kColourBlindLevel = 46;
std::string relativeTo(const fs::path& root, const fs::path& file) { return fs::relative(file, root).generic_string(); }
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
// Armatures live under tx_effect/, and a few (the tutorial finger) under UI/;
// the file's format tells them from layouts.
bool isArmatureFile(const std::string& rel) {
    if (!endsWith(rel, ".ExportJson")) return false;
    if (rel.rfind("tx_effect/", 0) == 0) return true;
    return FileUtils::getInstance().getStringFromFile(rel).find("\"vorod-armature\"") != std::string::npos;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorod_gallery RESOURCES OUTPUT_DIR\n");
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    const fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!FileUtils::getInstance().setResourceRoot(root.string()) || ec) {
        std::fprintf(stderr, "vorod_gallery: cannot use %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    int written = 0, failed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = relativeTo(root, entry.path());
        if (!endsWith(rel, ".ExportJson") && !endsWith(rel, ".json")) continue;
        if (isArmatureFile(rel)) {
            ArmatureDataManager::getInstance().addArmatureFileInfo(rel);
            for (const std::string& name : ArmatureSheet::armatureNames(rel)) {
                const std::string png = (out / ("armature_" + name + ".png")).string();
                if (ArmatureSheet::render(name, png)) {
                    std::printf("%s\n", png.c_str());
                    ++written;
                } else {
                    ++failed;
                }
            }
        } else if (rel.rfind("UI/", 0) == 0 && rel != "UI/ui_cfg.json") {
            const std::string png = (out / ("layout_" + entry.path().stem().string() + ".png")).string();
            if (LayoutSnapshot::render(rel, png)) {
                std::printf("%s\n", png.c_str());
                ++written;
            } else {
                ++failed;
            }
        }
    }
    // Last: it runs the whole game, which sets the engine up afresh.
    if (ColourBlindSnapshot::render(root.string(), out.string(), kColourBlindLevel)) {
        written += 2;
    } else {
        ++failed;
    }
    std::fprintf(stderr, "vorod_gallery: %d pictures written, %d failed\n", written, failed);
    return failed == 0 ? 0 : 1;
}
