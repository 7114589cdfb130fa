#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/ArmatureData.h"

namespace engine {

// The armature definitions read from armature files, by armature name.
// Each file is read once: registering it again does nothing, and a missing
// or refused file is reported once and adds nothing. An armature name that
// an earlier file gave is replaced by the later file's; armature nodes made
// before keep the definition they were made from.
class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    // relativePath is under the resource root. True when the file's
    // armatures are known (now or from an earlier call).
    bool addArmatureFileInfo(const std::string& relativePath);

    bool hasArmature(const std::string& name) const;
    // Reads every picture the armature's bones can show into the texture
    // cache now, so that showing them later decodes nothing; with a movement,
    // only the pictures its keyframes show. Unknown names: nothing.
    void loadTextures(const std::string& name, const std::string& movement = std::string()) const;
    // The pictures loadTextures reads, each once, in file order.
    std::vector<std::string> picturePaths(const std::string& name, const std::string& movement = std::string()) const;
    // Every picture of every armature the file gave (registered or not, an
    // armature a later file replaced included); empty for a file not read.
    std::vector<std::string> picturePathsOfFile(const std::string& relativePath) const;
    // Null for an unknown name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

    // Forgets every armature and file, so files are read again.
    void removeAll();

private:
    ArmatureDataManager() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    // The armatures each file gave, as read.
    std::map<std::string, std::vector<std::shared_ptr<const ArmatureData>>> armaturesOfFile_;
    std::set<std::string> loadedFiles_;
    std::set<std::string> refusedFiles_;
};

} // namespace engine
