/*
 * Keeps the armature definitions read from files and lists the pictures they use. A file that
 * reads without fault is indexed twice: by armature name, where a later file wins, and by file,
 * where all it gave stays listed. The picture lists are worked out from these definitions on
 * request, and loadTextures passes one to the texture cache. Definitions are shared pointers, so
 * replacing or forgetting one here does not take it from those still using it.
 */
#include "engine/animation/ArmatureDataManager.h"

#include "engine/animation/ArmatureFileReader.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& relativePath) {
    // Both outcomes are remembered, so a repeated call neither reads the file nor logs its failure
    // again until removeAll.
    if (loadedFiles_.count(relativePath)) return true;
    if (refusedFiles_.count(relativePath)) return false;

    const std::string text = FileUtils::getInstance().getStringFromFile(relativePath);
    if (text.empty()) {
        refusedFiles_.insert(relativePath);
        Log::error("Armature file '" + relativePath + "' is missing or empty; its armatures play as empty ones");
        return false;
    }
    ArmatureFileReader reader(relativePath);
    ArmatureFileReader::Armatures read;
    if (!reader.read(text, read)) {
        refusedFiles_.insert(relativePath);
        Log::error("Armature file '" + relativePath + "' refused: " + reader.error());
        return false;
    }
    // Reached only after a successful read, so a refused file gets no entry.
    std::vector<std::shared_ptr<const ArmatureData>>& ofFile = armaturesOfFile_[relativePath];
    for (auto& armature : read) {
        if (armatures_.count(armature->name))
            Log::info("Armature '" + armature->name + "' from '" + relativePath + "' replaces an earlier one");
        // The file's list takes its copy before the move on the next line empties the pointer.
        ofFile.push_back(armature);
        armatures_[armature->name] = std::move(armature);
    }
    loadedFiles_.insert(relativePath);
    return true;
}

bool ArmatureDataManager::hasArmature(const std::string& name) const { return armatures_.count(name) != 0; }

namespace {

// Pictures of an armature's displays, each once, in file order; with a
// movement, only those its keyframes switch to.
void collectPictures(const ArmatureData& armature, const std::string& movement, std::vector<std::string>& paths,
                     std::set<std::string>& seen) {
    // A display of -1 shows nothing and adds nothing. A negative bone index turns into a huge
    // size_t and fails the range check. The insert reports true just the first time a path is
    // seen, which keeps paths unique and in order of first use.
    const auto add = [&](size_t bone, int display) {
        if (bone >= armature.bones.size() || display < 0) return;
        const std::vector<DisplayData>& displays = armature.bones[bone].displays;
        const size_t index = static_cast<size_t>(display);
        if (index < displays.size() && !displays[index].path.empty() && seen.insert(displays[index].path).second)
            paths.push_back(displays[index].path);
    };
    // An empty name stands for no movement given, so all displays count.
    if (movement.empty()) {
        for (size_t bone = 0; bone < armature.bones.size(); ++bone)
            for (size_t display = 0; display < armature.bones[bone].displays.size(); ++display)
                add(bone, static_cast<int>(display));
        return;
    }
    for (const MovementData& played : armature.movements) {
        if (played.name != movement) continue;
        for (const MovementBoneData& bone : played.bones)
            for (const MovementFrameData& frame : bone.frames) add(static_cast<size_t>(bone.boneIndex), frame.displayIndex);
    }
}

} // namespace

void ArmatureDataManager::loadTextures(const std::string& name, const std::string& movement) const {
    TextureCache::getInstance().addImages(picturePaths(name, movement));
}

std::vector<std::string> ArmatureDataManager::picturePaths(const std::string& name, const std::string& movement) const {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    // The pointer held here keeps the definition alive while it is walked; an unknown name gives
    // null and an empty list.
    if (const std::shared_ptr<const ArmatureData> armature = getArmatureData(name))
        collectPictures(*armature, movement, paths, seen);
    return paths;
}

std::vector<std::string> ArmatureDataManager::picturePathsOfFile(const std::string& relativePath) const {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    auto found = armaturesOfFile_.find(relativePath);
    if (found == armaturesOfFile_.end()) return paths;
    for (const auto& armature : found->second) collectPictures(*armature, std::string(), paths, seen);
    return paths;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

// All four go together: if loadedFiles_ stayed, a file would be reported as known while its
// armatures were gone.
void ArmatureDataManager::removeAll() {
    armatures_.clear();
    armaturesOfFile_.clear();
    loadedFiles_.clear();
    refusedFiles_.clear();
}

} // namespace engine
