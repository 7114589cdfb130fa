#pragma once
#include <rapidjson/document.h>

class DizurevevScene;

// The board of a running level in a state dump: every grid bubble (cell,
// key, kind, body, shown, position in board coordinates), the landing cell,
// the scroll, the launcher, the bodies in the world and the aim-guide dots
// that show. Null without a level. Reads only; changes nothing.
class BoardDump {
public:
    static rapidjson::Value describe(const DizurevevScene* scene, rapidjson::Document::AllocatorType& allocator);
};
