#pragma once
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"

// The armature files a catalogue record asks the loading screen to preload:
// with a variant count below 1 its animation file as it is; otherwise its
// numbered pattern filled with 1, 2 ... count (each "%d" slot, one or two,
// takes the same number).
class AnimationFileList {
public:
    // More numbered files than this are a broken table, not a design.
    static constexpr int maxVariants = 64;

    // Empty names are left out; a pattern with no usable slot, or a count above
    // maxVariants, gives what it can and logs the rest.
    static std::vector<std::string> forFiles(const std::string& file, const std::string& pattern, int variantCount,
                                             const std::string& owner);
    static std::vector<std::string> forRecord(const BUBBLE_DATA& record);
    static std::vector<std::string> forRecord(const LevelObjectData& record);
};
