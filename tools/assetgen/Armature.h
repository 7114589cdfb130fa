#pragma once
#include "tools/assetgen/Bone.h"
#include "tools/assetgen/Movement.h"
#include <deque>
#include <string>
#include <vector>

namespace assetgen {

// An armature with its movements, written as one armature file.
class Armature {
public:
    explicit Armature(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Bone>& bones() const { return bones_; }
    const std::deque<Movement>& movements() const { return movements_; }

    Bone& addBone(const std::string& boneName, std::vector<BoneDisplay> displays, int z);
    // The returned movement stays valid while more are added.
    Movement& addMovement(const std::string& movementName, int frames, bool loop);

    // Empty when the armature is consistent, else what is wrong: a parent
    // listed late, a track for an unknown bone, keyframes out of order or
    // past the end, a display index without a display, a movement twice.
    std::string fault() const;
    std::string toJson() const;
    // One armature file holding several armatures, in the order given.
    static std::string fileJson(const std::vector<const Armature*>& armatures);

private:
    std::string armatureJson() const;
    std::string movementsJson() const;
    const Bone* findBone(const std::string& boneName) const;

    std::string name_;
    std::vector<Bone> bones_;
    std::deque<Movement> movements_;
};

} // namespace assetgen
