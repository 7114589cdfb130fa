#pragma once
#include <rapidjson/document.h>

// The saved progress in a state dump, decoded: coins, unlocked level, stars
// and scores of levels 1 to the stored level count, skill stocks of the
// configured skills, the two sound switches and the current level, and why
// the progress is not being saved, when it is not. Reads
// the store only; nothing is created or cached by dumping.
class ProgressDump {
public:
    static rapidjson::Value describe(rapidjson::Document::AllocatorType& allocator);
};
