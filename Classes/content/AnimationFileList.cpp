/*
 * Works out which animation files a catalogue row needs. Both forRecord overloads pass their row's
 * fields to forFiles, with the row's key serving as the name in warnings.
 */
#include "content/AnimationFileList.h"

#include "content/NumberedName.h"
#include "engine/base/Log.h"

using engine::Log;

// With a count below 1 the single file is used, or nothing if its name is empty. Otherwise file is
// ignored and the pattern is filled with 1 up to the count, so a count of 3 gives three names.
std::vector<std::string> AnimationFileList::forFiles(const std::string& file, const std::string& pattern,
                                                     int variantCount, const std::string& owner) {
    std::vector<std::string> files;
    if (variantCount < 1) {
        if (!file.empty()) files.push_back(file);
        return files;
    }
    if (variantCount > maxVariants) {
        Log::warning("catalogue row \"" + owner + "\": " + std::to_string(variantCount) +
                     " animation variants; only " + std::to_string(maxVariants) + " loaded");
        variantCount = maxVariants;
    }
    std::string name;
    for (int j = 1; j <= variantCount; ++j) {
        if (!NumberedName::fill(pattern, j, 1, 2, name)) {
            Log::warning("catalogue row \"" + owner + "\": animation file pattern \"" + pattern +
                         "\" needs one or two %d; nothing loaded");
            // Stops at the first failure, so a bad pattern is logged once, not once per variant.
            break;
        }
        files.push_back(name);
    }
    return files;
}

std::vector<std::string> AnimationFileList::forRecord(const BUBBLE_DATA& record) {
    return forFiles(record.animationFile, record.animationFilePattern, record.animationVariantCount, record.key);
}

std::vector<std::string> AnimationFileList::forRecord(const LevelObjectData& record) {
    return forFiles(record.animationFile, record.animationFilePattern, record.animationVariantCount, record.key);
}
