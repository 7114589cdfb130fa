#pragma once
#include <rapidjson/document.h>

class DizurevevScene;

// The rules of a running level in a state dump: shots, score, stars, combo,
// goal progress, the end-of-level flags and decision, the fur balls and the
// completion sequence. Null without a level. Reads only; changes nothing.
class LevelDump {
public:
    static rapidjson::Value describe(const DizurevevScene* scene, rapidjson::Document::AllocatorType& allocator);
};
