#pragma once
#include <string>
#include <vector>

#include "engine/animation/BoneData.h"
#include "engine/animation/MovementData.h"

namespace engine {

// One armature of a file with the movements that belong to it. Shared,
// read-only, by every armature node made from it.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;         // parents before children
    std::vector<MovementData> movements; // in file order

    const MovementData* findMovement(const std::string& movementName) const {
        for (const MovementData& movement : movements)
            if (movement.name == movementName) return &movement;
        return nullptr;
    }
    int findBone(const std::string& boneName) const {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == boneName) return static_cast<int>(i);
        return -1;
    }
};

} // namespace engine
